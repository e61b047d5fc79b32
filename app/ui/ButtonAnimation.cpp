/*
 * A press sets a latch that update releases when its countdown ends, then starts a colour tween
 * and a vertical squash, each going out and back. The action is raised before the tweens or from a
 * delayed call after the squash, depending on callBackOnPush. Tween callbacks hold Refs and check
 * them, so they do nothing once their target is gone.
 */
#include "app/ui/ButtonAnimation.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Helper::Line {

using engine::Color;
using engine::Ease;
using engine::LoopType;

void ButtonAnimation::takeRest() {
    // Reading the scale again during a squash would record the squashed height as the resting one.
    if (restTaken_) return;
    restTaken_ = true;
    rectTransform = &engine::ui::RectTransform::of(gameObject());
    defaultScale = gameObject().transform().localScale().y;
}

void ButtonAnimation::start() {
    takeRest();
    // Works as a switch: any value other than 0 starts the endless pulse.
    if (repeatFade == 0) return;
    auto* marker = repeatFadeTransform.get();
    if (!marker) return;
    auto* group = marker->gameObject().getComponent<engine::ui::CanvasGroup>();
    if (!group) return;
    engine::ui::UiTweens::fade(*group, kPulseAlpha, kPulseSeconds)
        .setEase(Ease::InCubic)
        .setLoops(-1, LoopType::Yoyo);
}

void ButtonAnimation::update() {
    if (!buttonPushed) return;
    // The latch is counted down here, so a press is accepted again only after an update brings the
    // timer to 0 or below.
    timer -= world().time().deltaTime;
    if (timer <= 0) buttonPushed = false;
}

void ButtonAnimation::pushButton() {
    if (buttonPushed) return;
    buttonPushed = true;
    // With the default 0.5 s the latch outlasts the delayed action, which comes after 0.1 + 0.1 +
    // 0.15 = 0.35 s at normal speed.
    timer = pressTwiceSaveTime;
    takeRest();

    if (!muteBtnSE)
        if (auto* gm = Quillo14::GameManager::Instance()) gm->playSE("button", 1);
    if (callBackOnPush) callBack.raise();

    auto* rt = rectTransform.get();
    if (!rt) return;  // the press was the last thing the action allowed
    engine::GameObject& obj = rt->gameObject();
    if (chageColor) {
        if (auto* img = obj.getComponent<engine::ui::Image>()) {
            engine::Ref<engine::ui::Image> image(img);
            const float s = kPressedShade;
            engine::ui::UiTweens::color(*img, Color{s, s, s, 1}, kHalfPressSeconds)
                .setEase(Ease::OutSine)
                .setUpdate(true)
                .setLoops(2, LoopType::Yoyo)
                .onStart([image] {
                    if (auto* i = image.get()) i->setColor(Color::white());
                });
        }
    }

    engine::Ref<ButtonAnimation> self(this);
    // Restores the resting scale on all three axes from the single stored value. It runs at both
    // the start and the end of the squash, so repeated presses cannot make the size drift.
    auto rest = [self] {
        auto* me = self.get();
        if (!me) return;
        if (auto* r = me->rectTransform.get())
            r->gameObject().transform().setLocalScale(
                {me->defaultScale, me->defaultScale, me->defaultScale});
    };
    // The target is relative to the resting scale: a button resting at 2 squashes to 1.8.
    engine::TransformTweens::scaleY(obj.transform(), defaultScale * kSquashScale, kHalfPressSeconds)
        .setEase(Ease::OutSine)
        .setUpdate(true)
        .setLoops(2, LoopType::Yoyo)
        .onStart(rest)
        .onComplete([self, rest] {
            rest();
            auto* me = self.get();
            if (!me) return;
            engine::TweenManager::of(me->world())
                .delayedCall(
                    kActionPauseSeconds,
                    [self] {
                        // The flag is read again when the pause ends, and the action is raised
                        // here only if it is off at that moment.
                        if (auto* m = self.get(); m && !m->callBackOnPush) m->callBack.raise();
                    },
                    true)
                .setTarget(*me);
        });
}

}  // namespace Tamsel::Helper::Line
