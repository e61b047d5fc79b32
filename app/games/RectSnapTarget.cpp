/*
 * Keeps a dropped chip wholly inside a sprite's rectangle by moving its centre. Both rectangles
 * are computed once in awake; NeedSnap then tests for the band between them, and GetSnapPoint
 * clamps points found there.
 */
#include "app/games/RectSnapTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

engine::Rect Centred(engine::Vec2 centre, float width, float height) {
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

}  // namespace

void RectSnapTarget::awake() {
    const engine::Vec2 centre = transform().position().xy();
    engine::Vec2 size;
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
        const engine::Vec2 scale = transform().lossyScale();
        // A mirrored object has a negative scale; the absolute value keeps width and height
        // positive.
        size = {sprite->size().x * std::fabs(scale.x), sprite->size().y * std::fabs(scale.y)};
    } else {
        engine::Log::warn("RectSnapTarget: '{}' has no sprite renderer; the area is empty",
                          gameObject().name());
    }
    // chipSize is read only here, so set it before awake. A sprite 4 wide centred on 0 with
    // chipSize 1.32 gets an inner width of 2.68, from -1.34 to 1.34.
    areaRect = Centred(centre, size.x, size.y);
    // A chip larger than the area cannot lie inside it; the inner rectangle then shrinks to the
    // centre line instead of turning inside out, so snapping pulls toward the middle.
    innerRect = Centred(centre, std::max(0.f, size.x - chipSize), std::max(0.f, size.y - chipSize));
}

bool RectSnapTarget::Contains(engine::Vec2 point) const {
    return areaRect.contains(point);
}

bool RectSnapTarget::NeedSnap(engine::Vec2 point) const {
    return areaRect.contains(point) && !innerRect.contains(point);
}

engine::Vec2 RectSnapTarget::GetSnapPoint(engine::Vec2 point) const {
    if (!NeedSnap(point)) return point;
    // Each axis is clamped separately: a point beside one edge moves straight inward, one in a
    // corner moves on both. In the example above, x 1.8 becomes 1.34.
    if (point.x < innerRect.x) point.x = innerRect.x;
    if (point.x > innerRect.xMax()) point.x = innerRect.xMax();
    if (point.y < innerRect.y) point.y = innerRect.y;
    if (point.y > innerRect.yMax()) point.y = innerRect.yMax();
    return point;
}

}  // namespace Tamsel::Quillo14
