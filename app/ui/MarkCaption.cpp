#include "app/ui/MarkCaption.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

void MarkCaption::update() {
    if (!group || !rect) return;
    const bool markShown = mark && mark->enabled();
    if (!markShown) {
        if (shown_ >= 0) group->setAlpha(0);
        shown_ = -1;
        return;
    }
    const float before = shown_;
    shown_ = std::max(shown_, 0.f) + world().time().deltaTime;
    if (before >= kAfterReveal + kPopSeconds) return;  // at rest, fully shown
    world().requestNextFrame();                        // the pen is drawing, then the caption pops
    const float u = std::clamp((shown_ - kAfterReveal) / kPopSeconds, 0.f, 1.f);
    // A little overshoot, like a sticker pressed on.
    const float c = 1.70158f, v = u - 1;
    const float back = 1 + (c + 1) * v * v * v + c * v * v;
    const float s = 0.5f + 0.5f * back;
    rect->transform().setLocalScale({s, s, 1});
    group->setAlpha(std::min(1.f, u * 2));
}

}  // namespace Tamsel::Quillo14
