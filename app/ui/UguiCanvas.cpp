/*
 * Shows and hides a UI layer through three components on its own object, looked up in awake().
 * Alpha makes it visible, while the interactable flag and the raycaster govern input. The plain
 * calls set all of these at once; the animated ones switch input first and leave only alpha to a
 * tween.
 */
#include "app/ui/UguiCanvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

void UguiCanvas::awake() {
    c = gameObject().getComponent<engine::ui::Canvas>();
    cg = gameObject().getComponent<engine::ui::CanvasGroup>();
    gr = gameObject().getComponent<engine::ui::GraphicRaycaster>();
    if (!c || !cg || !gr)
        engine::Log::error("UguiCanvas '{}' lacks its canvas, canvas group or raycaster", name());
    // Both calls are virtual, so a derived layer's override runs here, before the rest of a
    // derived awake() that calls this one first.
    if (hideOnAwake)
        Hide();
    else
        Show();
    if (c) c->setEnabled(true);
    if (cg) cg->setEnabled(true);
}

void UguiCanvas::Show() {
    if (cg) {
        cg->setAlpha(1);
        cg->setInteractable(true);
    }
    if (gr) gr->setEnabled(true);
}

void UguiCanvas::Hide() {
    if (cg) {
        cg->setAlpha(0);
        cg->setInteractable(false);
    }
    if (gr) gr->setEnabled(false);
}

void UguiCanvas::ShowWithAnimation(float delay, std::function<void()> completeHandler) {
    if (gr) gr->setEnabled(true);
    // With nothing to fade, the handler runs at once and the delay is skipped, so a caller waiting
    // for it still goes on.
    if (!cg) {
        if (completeHandler) completeHandler();
        return;
    }
    cg->setInteractable(true);
    engine::ui::UiTweens::fade(*cg, 1, kFadeSeconds)
        .setDelay(delay)
        .onComplete([h = std::move(completeHandler)] {
            if (h) h();
        });
}

void UguiCanvas::HideWithAnimation(float delay, std::function<void()> completeHandler) {
    if (gr) gr->setEnabled(false);
    if (!cg) {
        if (completeHandler) completeHandler();
        return;
    }
    cg->setInteractable(false);
    engine::ui::UiTweens::fade(*cg, 0, kFadeSeconds)
        .setDelay(delay)
        .onComplete([h = std::move(completeHandler)] {
            if (h) h();
        });
}

// The exact comparison with 1 makes this false during a fade in. It also turns false as soon as a
// fade out is requested, because input is switched off before alpha moves.
bool UguiCanvas::IsShown() const {
    return cg && gr && cg->alpha() == 1.f && cg->interactable() && gr->enabled();
}

}  // namespace Tamsel::Quillo14
