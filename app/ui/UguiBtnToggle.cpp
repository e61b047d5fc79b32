/*
 * Drives an on/off switch whose changes all go through moveTo(), whether they come from a press or
 * from code. The animation flag stands for "the user did this": it turns on the click sound, the
 * slide and the onChange event together. seq_ holds the latest slide so that the next change can
 * stop it.
 */
#include "app/ui/UguiBtnToggle.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

void UguiBtnToggle::awake() {
    if (auto* h = gameObject().find("Handle")) handleRT = &engine::ui::RectTransform::of(*h);
    if (auto* bg = gameObject().find("ToggleOn"))
        bgOnCG = bg->getComponent<engine::ui::CanvasGroup>();
    if (!handleRT || !bgOnCG)
        engine::Log::error("UguiBtnToggle '{}' lacks its Handle or ToggleOn child", name());
}

// Does not compare with isOn, so an animated call to the state already held still clicks and
// raises onChange.
void UguiBtnToggle::moveTo(bool on, bool animation) {
    if (animation) PlayBtnSound();
    const float d = animation ? kSlideSeconds : 0.f;
    // A newer change replaces a slide still under way, so rapid taps end where the last one
    // points.
    seq_.kill();
    auto& tm = engine::TweenManager::of(world());
    engine::Sequence s = tm.sequence();
    if (handleRT)
        s.append(engine::ui::UiTweens::anchorPosX(*handleRT, on ? kOnX : kOffX, d)
                     .setEase(engine::Ease::Linear));
    if (bgOnCG)
        s.join(
            engine::ui::UiTweens::fade(*bgOnCG, on ? 1.f : 0.f, d).setEase(engine::Ease::Linear));
    // Runs on unscaled time, so the knob still slides while the game's time scale is 0.
    s.setUpdate(true).setTarget(gameObject());
    s.play();
    seq_ = s;
    if (!animation) {
        // Set from code: the switch shows its state at once, not a frame later.
        seq_.complete();
    }
    // Set before the event, so a listener reading isOn sees the new state. It changes at once, not
    // at the end of the slide.
    isOn = on;
    if (animation) onChange.raise(on);
}

void UguiBtnToggle::ToOn(bool animation) {
    moveTo(true, animation);
}

void UguiBtnToggle::ToOff(bool animation) {
    moveTo(false, animation);
}

void UguiBtnToggle::Toggle() {
    if (isOn)
        ToOff(true);
    else
        ToOn(true);
}

void UguiBtnToggle::onPointerDown(engine::PointerEventData& eventData) {
    if (eventData.isPrimary()) Toggle();
}

void UguiBtnToggle::PlayBtnSound() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
}

}  // namespace Tamsel::Quillo14
