#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite drawn into the rect, tinted by the colour; without a sprite, the rect filled with
// the colour. preserveAspect fits the sprite inside the rect without stretching it, placed by
// the rect's pivot.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // The sprite's size in canvas units: its pixels scaled by the canvas's reference pixels per
    // unit over the sprite's own (so a 100-pixels-per-unit sprite shows at its pixel size).
    Vec2 nativeSize() const;
    // Sizes the rect to the sprite's native size (no sprite: nothing changes).
    void setNativeSize();
    // Where the sprite lands in the rect's space.
    Rect drawRect() const;

    void draw(const GraphicDrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
