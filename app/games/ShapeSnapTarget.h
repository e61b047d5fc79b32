#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tamsel::Quillo14 {

// A place for one kind of piece: a point that catches pieces dropped within snapDistance.
class ShapeSnapTarget : public engine::Component {
public:
    // The piece type this target accepts.
    std::string type;
    // Catch radius in world units; a drop exactly this far away still counts.
    float snapDistance = 0.6f;

    bool NeedSnap(engine::Vec2 point) const;
    // The target's own position; the point is not used.
    engine::Vec2 GetSnapPoint(engine::Vec2 point) const;
};

}  // namespace Tamsel::Quillo14
