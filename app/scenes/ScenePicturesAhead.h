#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/ScenePreparation.h"
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14 {
namespace art {
class PaintAhead;
}

// The pictures a scene builds its first frame with, painted ahead while the curtain closes: the
// ones without text on a thread of their own from the start, the ones with text laid out on the
// main thread one a frame (the font is the main thread's) and rasterized on that thread. Held
// until the preparation goes, by when the scene built with them holds them itself.
class ScenePicturesAhead : public ScenePreparation {
public:
    ScenePicturesAhead(std::vector<std::function<art::SpritePtr()>> textless,
                       std::vector<std::function<art::SpritePtr()>> withText);
    ~ScenePicturesAhead() override;

    void step() override;
    void finish() override;
    bool ready() const override;
    // How many pictures are held now (tests).
    size_t held() const;

    // The pictures of "Title" or of a game scene; none for another scene.
    static std::unique_ptr<ScenePicturesAhead> of(const std::string& scene);

private:
    std::vector<std::function<art::SpritePtr()>> withText_;
    size_t next_ = 0;
    std::unique_ptr<art::PaintAhead> painting_;
};

}  // namespace Tamsel::Quillo14
