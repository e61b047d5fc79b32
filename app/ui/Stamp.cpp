/*
 * Runs the stamp's motion as one tween sequence of a second: 0.2 s for the stamp to land, then 0.8
 * s for its echo. The two public entries pick a set of objects and hand it to Play(), which builds
 * a new sequence on each call. No handle to the sequence is kept here, so a caller can't stop it
 * halfway.
 */
#include "app/ui/Stamp.h"

#include "app/ui/RewardBurst.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

using engine::Ease;
using engine::TransformTweens;
using engine::ui::UiTweens;

void Stamp::PlayEffect() {
    Play(mainCG.get(), mainRT.get(), afterCG.get(), afterRT.get());
}

void Stamp::PlayEffectGreat() {
    Play(mainGreatCG.get(), mainGreatRT.get(), afterGreatCG.get(), afterGreatRT.get());
    // Asks for the same four parts as Play(), so the burst never goes off around a stamp that was
    // not shown.
    if (greatBurst && mainGreatCG && mainGreatRT && afterGreatCG && afterGreatRT)
        greatBurst->Play();
}

void Stamp::Play(engine::ui::CanvasGroup* mainGroup, engine::ui::RectTransform* mainRect,
                 engine::ui::CanvasGroup* afterGroup, engine::ui::RectTransform* afterRect) {
    // A scene missing a part of the stamp shows no stamp rather than half of one.
    if (!mainGroup || !mainRect || !afterGroup || !afterRect) return;
    engine::Sequence seq = engine::TweenManager::of(world()).sequence();
    seq.prepend(TransformTweens::scale(mainRect->transform(), kDropScale, 0));
    seq.append(UiTweens::fade(*mainGroup, 1, kDropSeconds).setEase(Ease::Linear));
    seq.join(TransformTweens::scale(mainRect->transform(), 1, kDropSeconds).setEase(Ease::Linear));
    // Takes no time: the echo jumps to alpha 0.1 as the stamp lands, and the next step fades it
    // from there.
    seq.append(UiTweens::fade(*afterGroup, kEchoAlpha, 0).setEase(Ease::Linear));
    seq.append(UiTweens::fade(*afterGroup, 0, kEchoSeconds).setEase(Ease::Linear));
    seq.join(TransformTweens::scale(afterRect->transform(), kEchoScale, kEchoSeconds)
                 .setEase(Ease::Linear));
    // Ends with the stamp's scene.
    seq.setTarget(gameObject());
    seq.play();
}

}  // namespace Tamsel::Quillo14
