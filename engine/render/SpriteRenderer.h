#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite renderer relates to the sprite masks that reach it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite in the world: tinted by color (alpha included), at size (world units; the
// sprite's native size unless set), placed, turned and scaled by the transform tree.
//
// Draw order: ascending sortingOrder; on equal order the one farther from the camera (larger
// world z) first; on equal z the earlier in hierarchy order (depth-first, parents before
// children, siblings in order) first. A SortingGroup on the object or an ancestor makes the
// subtree sort as one unit (see SortingGroup).
class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    // The drawn size in world units: the explicit size when set, else the sprite's native size
    // (zero without a sprite).
    Vec2 size() const;
    void setSize(Vec2 s) { size_ = s; }
    void resetSize() { size_.reset(); }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void setMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }
    // Culling layer 0..31, tested against Camera::cullingMask.
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // The unit square [0, 1]² of the drawn quad ((0, 0) its bottom-left corner, before flips)
    // → world: size, pivot, flips (mirrored about the pivot) and the transform tree.
    Affine2 localToWorld() const;
    // World-space axis-aligned bounds of the drawn quad (empty rect without a sprite).
    Rect bounds() const;
    // Whether a world point lies on the drawn quad (ignores transparency).
    bool containsWorldPoint(Vec2 world) const;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    std::optional<Vec2> size_;
    bool flipX_ = false, flipY_ = false;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    int layer_ = 0;
};

// The transform tree of an object as one 2D affine map (local → world), shear included.
Affine2 worldMatrixOf(const Transform& t);

}  // namespace engine
