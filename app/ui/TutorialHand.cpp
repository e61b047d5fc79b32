/*
 * Animates the tutorial's pointing hand as a pure function of loop time. update() decides whether
 * time runs and pose() turns a time into positions, scale and alphas, so the resting look is
 * simply pose(0). The loop lasts 2.6 s: press, drag, let go, pause.
 */
#include "app/ui/TutorialHand.h"

#include <algorithm>
#include <cmath>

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
    float u = 0, press = 0, handAlpha = 1, pieceAlpha = 0;
    if (t < kPress) {
        press = t / kPress;
        pieceAlpha = press;
    } else if (t < kPress + kDrag) {
        const float d = (t - kPress) / kDrag;
        // Smoothstep, so the drag starts and ends gently: a quarter of the time covers only 0.0625
        // * 2.5, about 0.16 of the curve parameter.
        u = d * d * (3 - 2 * d);
        press = 1;
        pieceAlpha = 1;
    } else if (t < kPress + kDrag + kLetGo) {
        u = 1;
        press = 1 - (t - kPress - kDrag) / kLetGo;
        pieceAlpha = 1;
    } else {
        // Lifts off and fades; the piece settles into its place and fades with it.
        const float f = (t - kPress - kDrag - kLetGo) / kPause;
        u = 1;
        handAlpha = 1 - f;
        pieceAlpha = 1 - f;
    }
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
