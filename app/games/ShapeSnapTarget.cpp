#include "app/games/ShapeSnapTarget.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Tamsel::Quillo14 {

bool ShapeSnapTarget::NeedSnap(engine::Vec2 point) const {
    // In double, so that a drop placed exactly at the radius is not lost to rounding.
    const engine::Vec2 at = transform().position().xy();
    const double dx = static_cast<double>(point.x) - at.x;
    const double dy = static_cast<double>(point.y) - at.y;
    return std::sqrt(dx * dx + dy * dy) <= static_cast<double>(snapDistance);
}

engine::Vec2 ShapeSnapTarget::GetSnapPoint(engine::Vec2 /*point*/) const {
    return transform().position().xy();
}

}  // namespace Tamsel::Quillo14
