#include "app/ui/UguiCanvasSettings.h"

#include "app/core/GameManager.h"
#include "app/ui/UguiBtnToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {
namespace {

// Gives null for a missing object as well as a missing group, so the single check in awake()
// covers both.
engine::ui::CanvasGroup* groupAt(engine::GameObject& root, const char* path) {
    auto* obj = root.find(path);
    return obj ? obj->getComponent<engine::ui::CanvasGroup>() : nullptr;
}

engine::ui::RectTransform* rectAt(engine::GameObject& root, const char* path) {
    auto* obj = root.find(path);
    return obj ? &engine::ui::RectTransform::of(*obj) : nullptr;
}

void settingsSetGroup(engine::ui::CanvasGroup* g, bool on) {
    if (!g) return;
    g->setAlpha(on ? 1.f : 0.f);
    g->setInteractable(on);
    g->setBlocksRaycasts(on);
}

// A frame arriving from above: at 150 and invisible at once, then down to rest and opaque.
engine::Sequence dropIn(engine::World& world, engine::ui::RectTransform* rt,
                        engine::ui::CanvasGroup* cg, float delay, float restY) {
    auto& tm = engine::TweenManager::of(world);
    engine::Sequence s = tm.sequence();
    if (rt) {
        s.append(engine::ui::UiTweens::anchorPosY(*rt, restY, UguiCanvasSettings::kMoveSeconds));
        if (cg) s.join(engine::ui::UiTweens::fade(*cg, 1, UguiCanvasSettings::kMoveSeconds));
    }
    // Goes in front of the move already added, and the jump below goes in front of this. The frame
    // is therefore out of sight during the delay, not only after it.
    s.prependInterval(delay);
    if (rt) s.prepend(engine::ui::UiTweens::anchorPosY(*rt, UguiCanvasSettings::kFrameAboveY, 0));
    if (cg) s.join(engine::ui::UiTweens::fade(*cg, 0, 0));
    return s;
}

// A frame leaving upwards.
engine::Sequence liftOut(engine::World& world, engine::ui::RectTransform* rt,
                         engine::ui::CanvasGroup* cg, float delay) {
    auto& tm = engine::TweenManager::of(world);
    engine::Sequence s = tm.sequence();
    s.appendInterval(delay);
    if (rt)
        s.append(engine::ui::UiTweens::anchorPosY(*rt, UguiCanvasSettings::kFrameAboveY,
                                                  UguiCanvasSettings::kMoveSeconds));
    if (cg) {
        auto fade = engine::ui::UiTweens::fade(*cg, 0, UguiCanvasSettings::kHideFadeSeconds);
        // A join starts together with the step before it. Without a move that step would be the
        // delay, so the fade is appended to wait its turn.
        if (rt)
            s.join(fade);
        else
            s.append(fade);
    }
    return s;
}

}  // namespace

// Only looks the parts up; the page to start on is chosen in ShowWithAnimation().
void UguiCanvasSettings::awake() {
    UguiCanvas::awake();
    engine::GameObject& me = gameObject();
    settingFrameRT = rectAt(me, "Settings/FitArea/Frame");
    creditFrameRT = rectAt(me, "Credit/FitArea/Frame");
    settingCG = groupAt(me, "Settings");
    creditCG = groupAt(me, "Credit");
    settingFrameCG = groupAt(me, "Settings/FitArea/Frame");
    creditFrameCG = groupAt(me, "Credit/FitArea/Frame");
    if (!settingFrameRT || !creditFrameRT || !settingCG || !creditCG || !settingFrameCG ||
        !creditFrameCG)
        engine::Log::error("UguiCanvasSettings '{}' lacks a page or a frame", name());
}

// Passing false makes the switches snap without a click or onChange, so values set from code don't
// come back as user changes.
void UguiCanvasSettings::SetParameter(bool music, bool se) {
    if (toggleMusic) {
        if (music)
            toggleMusic->ToOn(false);
        else
            toggleMusic->ToOff(false);
    }
    if (toggleSe) {
        if (se)
            toggleSe->ToOn(false);
        else
            toggleSe->ToOff(false);
    }
}

void UguiCanvasSettings::setPage(bool credit) {
    settingsSetGroup(settingCG.get(), !credit);
    settingsSetGroup(creditCG.get(), credit);
}

// Looks at the credit page's own group, not at whether the whole layer is shown.
bool UguiCanvasSettings::CreditShown() const {
    return creditCG && creditCG->alpha() == 1.f && creditCG->interactable();
}

void UguiCanvasSettings::ShowWithAnimation(float delay, std::function<void()> completeHandler) {
    // A hide left running would call Hide() at its end and close the layer just opened.
    creditHide_.kill();
    settingHide_.kill();
    Show();
    // The layer opens on the settings page even if it was last closed from the credits.
    setPage(false);
    // Both frames are cleared before any tween runs: the settings frame must not flash at rest,
    // and the credit frame has to be invisible when its page is opened later.
    if (settingFrameCG) settingFrameCG->setAlpha(0);
    if (creditFrameCG) creditFrameCG->setAlpha(0);
    engine::Sequence s =
        dropIn(world(), settingFrameRT.get(), settingFrameCG.get(), delay, kFrameRestY);
    s.onComplete([h = std::move(completeHandler)] {
        if (h) h();
    });
    s.setTarget(gameObject()).play();
    show_ = s;
}

void UguiCanvasSettings::HideWithAnimation(float delay, std::function<void()> completeHandler) {
    show_.kill();
    // Either page may be open, so both frames leave. Only the settings sequence below carries the
    // handler, which keeps it to one call.
    creditHide_ = liftOut(world(), creditFrameRT.get(), creditFrameCG.get(), delay);
    creditHide_.setTarget(gameObject()).play();
    engine::Ref<UguiCanvasSettings> self(this);
    settingHide_ = liftOut(world(), settingFrameRT.get(), settingFrameCG.get(), delay);
    settingHide_
        .onComplete([self, h = std::move(completeHandler)] {
            if (h) h();
            // The layer took input until here; now it is gone.
            if (self) self->Hide();
        })
        .setTarget(gameObject())
        .play();
}

void UguiCanvasSettings::ActionClose() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    // A listener decides how the layer closes; with none it disappears at once.
    if (OnClose.count() > 0)
        OnClose.raise();
    else
        Hide();
}

void UguiCanvasSettings::ActionCreditOpen() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    setPage(true);
    if (settingFrameCG) settingFrameCG->setAlpha(0);
    // The settings frame may still be dropping in. Its sequence is stopped and show_ reused for
    // the credit frame, so a later HideWithAnimation() stops the right one.
    show_.kill();
    show_ = dropIn(world(), creditFrameRT.get(), creditFrameCG.get(), 0, kFrameRestY);
    show_.setTarget(gameObject()).play();
}

}  // namespace Tamsel::Quillo14
