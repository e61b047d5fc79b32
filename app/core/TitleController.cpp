#include "app/core/TitleController.h"

#include "app/core/GameManager.h"
#include "app/services/att/ATTDialog.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiCanvasTitle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

void TitleController::start() {
    auto* gm = GameManager::Instance();
    if (canvas && gm) canvas->setWorldCamera(gm->uiCamera.get());
}

void TitleController::TitleStart() {
    if (auto* gm = GameManager::Instance()) gm->playBGM("title", 0.5f);
    // The album button is offered only once there are screenshots; the album comes later.
    if (auto* title = dynamic_cast<UguiCanvasTitle*>(canvasTitle.get()))
        title->SetHighlightButton(false);
    if (canvasTitle) canvasTitle->Show();
    Helper::ATTDialog::ATTDialog::TitleHook(world());
}

void TitleController::TitleGameSelectStart(float /*playTime*/) {
    if (auto* gm = GameManager::Instance()) gm->playBGM("title", 0.5f);
    if (canvasGameSelect) canvasGameSelect->Show();
    Helper::ATTDialog::ATTDialog::TitleHook(world());
}

void TitleController::ActionStart() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button_main", 1);
    if (!canvasTitle) return;
    engine::Ref<UguiCanvas> next = canvasGameSelect;
    canvasTitle->HideWithAnimation(0, [next] {
        if (next) next->ShowWithAnimation(0, nullptr);
    });
}

void TitleController::ActionBack() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    if (!canvasGameSelect) return;
    engine::Ref<UguiCanvas> next = canvasTitle;
    canvasGameSelect->HideWithAnimation(0, [next] {
        if (next) next->ShowWithAnimation(0, nullptr);
    });
}

void TitleController::ActionSelectGame(const std::string& target) {
    if (auto* gm = GameManager::Instance()) gm->playSE("button_main", 1);
    if (!canvasGameSelect) return;
    canvasGameSelect->HideWithAnimation(0, [target] {
        if (auto* gm = GameManager::Instance()) gm->GoToGame(target);
    });
}

}  // namespace Tamsel::Quillo14
