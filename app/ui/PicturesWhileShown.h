#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace Tamsel::Quillo14 {

// Holds a layer's pictures only while it can be seen: the images under it carry stand-ins (the
// picture's size, no pixels) until the layer first shows, are painted then, and go back to
// their stand-ins when it is hidden again, so a closed panel costs no picture memory. Checked
// after the tweens of the frame, so the pictures are there on the first frame the layer fades
// in; a hidden layer draws nothing of them, so what shows is what eager painting would show.
class PicturesWhileShown : public engine::Component {
public:
    struct Picture {
        std::shared_ptr<engine::Sprite> standIn;
        std::function<std::shared_ptr<engine::Sprite>()> paint;
    };

    // Seen while its alpha is above 0 (and this object active); none: while active.
    engine::Ref<engine::ui::CanvasGroup> layer;

    // Adds one to `root` for the images under it (inactive ones too) that show one of the
    // `pictures`' stand-ins. Returns null when none does.
    static PicturesWhileShown* Adopt(engine::GameObject& root, engine::ui::CanvasGroup* layer,
                                     const std::vector<Picture>& pictures);

    // Paints them now and keeps them until the layer has been seen (a layer that will show in
    // a frame the child can touch, painted while the screen is still covered).
    void prepare();
    // Paints them now and holds them while this lives: a layer that shows again and again in
    // frames the child can touch (a game's play-again panel, after every board), painted while
    // its scene loads behind the curtain.
    void keep();

    void lateUpdate() override;
    void onDisable() override;

    // How its pictures are painted (the cache's), for a painter ahead.
    std::vector<std::function<std::shared_ptr<engine::Sprite>()>> paints() const;

    // Whether the real pictures are on the images now.
    bool holding() const { return holding_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        engine::Ref<engine::ui::Image> image;
        std::shared_ptr<engine::Sprite> standIn;
        std::function<std::shared_ptr<engine::Sprite>()> paint;
        const engine::Sprite* given = nullptr;  // what it put there (held by the image only)
    };
    void acquire();
    void release();

    std::vector<Entry> entries_;
    bool holding_ = false;
    bool waiting_ = false;  // prepared, not seen yet
    bool kept_ = false;     // held while this lives
};

}  // namespace Tamsel::Quillo14
