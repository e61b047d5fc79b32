#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Component.h"

namespace Tamsel::Quillo14::art {
class PaintAhead;
}

namespace Tamsel::Quillo14 {

// Paints a scene's later pictures (its panels') off the main thread once the scene's first
// frame is on the screen, and holds them while the scene lives: opening a panel then costs no
// painting, and the first frame did not wait for them either.
class PicturesAhead : public engine::Component {
public:
    std::vector<std::function<art::SpritePtr()>> pictures;

    PicturesAhead();
    ~PicturesAhead() override;
    void update() override;
    void onDestroy() override;

    // Waits until every picture is painted (tests); false when the painting has not started.
    bool wait();

private:
    int frames_ = 0;
    std::unique_ptr<art::PaintAhead> painting_;
};

}  // namespace Tamsel::Quillo14
