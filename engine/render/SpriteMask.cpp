/*
 * Places the mask's unit square in the world: scaled to native size, shifted so the pivot is the
 * origin, then transformed.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

Affine2 SpriteMask::localToWorld() const {
    Vec2 s = sprite_ ? sprite_->nativeSize() : Vec2{};
    Vec2 pivot = sprite_ ? sprite_->pivot() : Vec2{0.5f, 0.5f};
    Affine2 quad{s.x, 0, 0, s.y, -pivot.x * s.x, -pivot.y * s.y};
    return worldMatrixOf(transform()) * quad;
}

}  // namespace engine
