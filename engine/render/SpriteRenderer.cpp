/*
 * Works out where a sprite's quad lies in the world. localToWorld() combines size, pivot and flips
 * with the object's transform; bounds() pushes the unit square through that map, and
 * containsWorldPoint() goes back through its inverse.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Affine2 worldMatrixOf(const Transform& t) {
    Vec3 o = t.transformPoint({0, 0, 0});
    // Subtracting the origin's image leaves only the axis direction, so translation enters the map
    // once, through o.
    Vec3 ex = t.transformPoint({1, 0, 0}) - o;
    Vec3 ey = t.transformPoint({0, 1, 0}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    return sprite_ ? sprite_->nativeSize() : Vec2{};
}

Affine2 SpriteRenderer::localToWorld() const {
    Vec2 s = size();
    Vec2 pivot = sprite_ ? sprite_->pivot() : Vec2{0.5f, 0.5f};
    // Negating scale and offset together mirrors about the pivot: width 4 with pivot.x 0.25 spans
    // −1..3, flipped 1..−3.
    float fx = flipX_ ? -1.f : 1.f, fy = flipY_ ? -1.f : 1.f;
    // (u, v) → ((u − pivot.x)·w·fx, (v − pivot.y)·h·fy) in object space.
    Affine2 quad{s.x * fx, 0, 0, s.y * fy, -pivot.x * s.x * fx, -pivot.y * s.y * fy};
    return worldMatrixOf(transform()) * quad;
}

namespace {
Rect boundsOfUnitSquare(const Affine2& m) {
    Vec2 p[4] = {m.apply({0, 0}), m.apply({1, 0}), m.apply({0, 1}), m.apply({1, 1})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    // Rotation or a flip can make any corner the extreme one, so all four are compared.
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    return boundsOfUnitSquare(localToWorld());
}

bool SpriteRenderer::containsWorldPoint(Vec2 world) const {
    if (!sprite_) return false;
    Affine2 m = localToWorld();
    // A quad flattened by zero size or scale has no usable inverse and contains no point.
    if (std::fabs(m.determinant()) < 1e-12f) return false;
    Vec2 uv = m.inverse().apply(world);
    return uv.x >= 0 && uv.x < 1 && uv.y >= 0 && uv.y < 1;
}

}  // namespace engine
