#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tamsel::Quillo14 {

// A sprite's rectangle that pulls a chip dropped near its edge back inward, so that the whole
// chip stays inside. Both rectangles are taken when created; moving the object later does not
// move them.
class RectSnapTarget : public engine::Component {
public:
    // The piece type this target stands for (its operations do not read it).
    std::string type;
    // The sprite's drawn area.
    engine::Rect areaRect;
    // The area shrunk by chipSize in width and height, same centre: where a chip's centre may
    // lie with the whole chip inside.
    engine::Rect innerRect;
    float chipSize = 1.32f;

    void awake() override;

    bool Contains(engine::Vec2 point) const;
    // In the border band: inside the area, outside the inner rectangle.
    bool NeedSnap(engine::Vec2 point) const;
    // A point in the band moved into the inner rectangle; any other point unchanged.
    engine::Vec2 GetSnapPoint(engine::Vec2 point) const;
};

}  // namespace Tamsel::Quillo14
