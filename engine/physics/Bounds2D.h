#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world units (min and max corners, both edges inside).
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    constexpr Vec2 extents() const { return size() * 0.5f; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const Bounds2D&) const = default;
};

}  // namespace engine
