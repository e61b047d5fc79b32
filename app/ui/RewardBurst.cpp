/*
 * Runs the burst from one clock: Play rewinds it and poses the pieces hidden at the centre, then
 * update adds frame time, poses them again and requests another frame until the flight is over.
 */
#include "app/ui/RewardBurst.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

void RewardBurst::Play() {
    elapsed_ = 0;
    playing_ = true;
    pose(0);
}

void RewardBurst::update() {
    if (!playing_) return;
    elapsed_ += world().time().deltaTime;
    pose(elapsed_);
    world().requestNextFrame();
    // Tested after posing, so the last pose has u clamped to 1 and alpha 0.
    if (elapsed_ >= kDelay + kFlySeconds) playing_ = false;
}

void RewardBurst::pose(float t) {
    const float u = std::clamp((t - kDelay) / kFlySeconds, 0.f, 1.f);
    // Out fast, settling as it goes; fully there at the end, and faded by then.
    const float out = 1 - (1 - u) * (1 - u) * (1 - u);
    // At t = 0.8, u is 0.75 and alpha 0.5.
    const float alpha = t < kDelay ? 0.f : u < 0.5f ? 1.f : std::max(0.f, 1 - (u - 0.5f) / 0.5f);
    for (Piece& p : pieces) {
        if (!p.rect || !p.group) continue;
        p.rect->setAnchoredPosition(p.to * out);
        p.rect->transform().setLocalEulerAngles({0, 0, p.spin * u});
        const float s = 0.4f + 0.6f * std::min(1.f, u * 3);
        p.rect->transform().setLocalScale({s, s, 1});
        p.group->setAlpha(alpha);
    }
}

}  // namespace Tamsel::Quillo14
