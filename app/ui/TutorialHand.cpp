#include "app/ui/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "app/ui/DragGesturePose.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

void TutorialHand::update() {
    const bool shown = layer && layer->alpha() > 0;
    // The clock stands first in the condition so that it ticks on each update, even while the
    // layer is hidden.
    if (!clock_.tick(world()) || !shown) {
        // Posed once on coming to rest, then left alone. A rest with the layer still showing keeps
        // t_, so the loop resumes where it stopped.
        if (!atRest_) pose(0);
        atRest_ = true;
        if (!shown) t_ = 0;  // each showing starts with the press
        return;
    }
    atRest_ = false;
    world().requestNextFrame();
    // The remainder carries over: 2.5 s plus a 0.2 s frame gives 0.1 s into the next loop.
    t_ = std::fmod(t_ + world().time().unscaledDeltaTime, kLoopSeconds);
    pose(t_);
}

void TutorialHand::pose(float t) {
    if (!hand) return;
    auto along = [&](float u) {
        const float v = 1 - u;
        return from * (v * v) + bend * (2 * u * v) + to * (u * u);
    };
    const DragGesturePose g = DragGesturePose::At(t, {kPress, kDrag, kLetGo, kPause});
    const float u = g.along, press = g.press, handAlpha = g.hand, pieceAlpha = g.carried;
    const engine::Vec2 at = along(u);
    hand->setAnchoredPosition({std::round(at.x), std::round(at.y)});
    const float s = 1 - 0.1f * press;
    hand->transform().setLocalScale({s, s, 1});
    if (handGroup) handGroup->setAlpha(t == 0 ? 1.f : std::clamp(handAlpha, 0.f, 1.f));
    if (piece) {
        // Held a little under the fingertip while it travels.
        piece->setAnchoredPosition({std::round(at.x), std::round(at.y - 20 * press)});
        if (pieceGroup) pieceGroup->setAlpha(t == 0 ? 0.f : std::clamp(pieceAlpha, 0.f, 1.f));
    }
}

}  // namespace Tamsel::Quillo14
