#include "app/core/TitleController.h"

#include <exception>

#include "app/core/BuildConfig.h"
#include "app/core/GameManager.h"
#include "app/core/SoundManager.h"
#include "app/services/att/ATTDialog.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/services/social/LineController.h"
#include "app/ui/CommonDialog.h"
#include "app/ui/ParentalGate.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiCanvasHighlight.h"
#include "app/ui/UguiCanvasSettings.h"
#include "app/ui/UguiCanvasTitle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

using Tamsel::Helper::CommonDialog::CommonDialog;

namespace {
// Fetched anew at each use; callers test the result, as there may be no manager.
GameManager* manager() {
    return GameManager::Instance();
}
void playSE(const char* id) {
    if (auto* gm = manager()) gm->playSE(id, 1);
}
}  // namespace

void TitleController::awake() {
    engine::Ref<TitleController> self(this);
    // The cast gives null both for a missing canvas and for one of another type; either way the
    // panel is just not wired.
    if (auto* settings = dynamic_cast<UguiCanvasSettings*>(canvasSettings.get())) {
        settings->OnClose.add([self] {
            if (self) self->ActionSettingsClose();
        });
        settings->OnChangeMusicMode.add([self](bool v) {
            if (self) self->SettingHandlerOnChangeMusicMode(v);
        });
        settings->OnChangeSEMode.add([self](bool v) {
            if (self) self->SettingHandlerOnChangeSEMode(v);
        });
    }
    if (auto* highlight = dynamic_cast<UguiCanvasHighlight*>(canvasHighlight.get()))
        highlight->OnClose.add([self] {
            if (self) self->ActionHighlightClose();
        });
    WireGlowthCanvas();
}

void TitleController::start() {
    // Without a manager there is no UI camera and no stored settings, so the whole setup is
    // skipped, the album button included.
    auto* gm = manager();
    if (!gm) return;
    engine::Camera* ui = gm->uiCamera.get();
    for (auto* c : {canvas.get(), canvasLine.get(), commonDialog.get(), canvasReviewDialog.get()})
        if (c) c->setWorldCamera(ui);
    // The adult check sits on a canvas of its own, above every panel.
    if (parentalGate)
        if (auto* holder = parentalGate->gameObject().parent())
            if (auto* c = holder->getComponent<engine::ui::Canvas>()) c->setWorldCamera(ui);
    if (auto* settings = dynamic_cast<UguiCanvasSettings*>(canvasSettings.get()))
        settings->SetParameter(gm->isMusicOn(), gm->isSEOn());
    // A return from a game opens on the game select; the title behind its back button offers
    // the album by the same rule as a first arrival.
    SetAlbumButton();
}

void TitleController::SetAlbumButton() {
    // A missing album canvas counts as an empty album, so the button is turned off in both cases.
    auto* highlight = dynamic_cast<UguiCanvasHighlight*>(canvasHighlight.get());
    if (auto* title = dynamic_cast<UguiCanvasTitle*>(canvasTitle.get()))
        title->SetHighlightButton(highlight && !highlight->fileList.empty());
}

void TitleController::update() {
    auto* events = engine::EventSystem::of(world());
    if (events && events->backPressed()) ActionBackKey();
}

// ---------------------------------------------------------------- arrivals

void TitleController::TitleStart() {
    if (auto* gm = manager()) gm->playBGM("title", 0.5f);
    SetAlbumButton();
    if (canvasTitle) canvasTitle->Show();
    screen_ = Screen::Title;
    // The date check comes before the pictures are set: on a new day it resets the stored stage to
    // 0, and the pictures then show that stage instead of yesterday's.
    CheckAndSetGlowthesPrefs();
    SetGameSelectGlowthes();
    // The comparison is strict: an arrival at 29.9 seconds may show the announcement, one at 30
    // may not.
    if (world().time().time < kCommonDialogSeconds) ShowCommonDialogIfAny();
    ReviewDialog();
    TrackingPermissionHook();
}

void TitleController::TitleGameSelectStart(float playTime) {
    // The date check must precede JudgeGlowth(). With 600 seconds stored from yesterday and a
    // 120-second game, the total is reset to 0 and then becomes 120; in the other order the reset
    // would wipe out the new play time as well.
    CheckAndSetGlowthesPrefs();
    // True only when the growth animation is actually shown. CanvasGlowthOnClose() then makes up
    // for the steps skipped here; if a stage was gained but there is no growth canvas, the result
    // is false and they run at once.
    const bool grown = JudgeGlowth(playTime);
    if (grown) {
        // Music, review and the pre-prompt wait for the growth animation to close.
        if (auto* gm = manager(); gm && gm->soundManager) gm->soundManager->stopBGM();
    } else {
        if (auto* gm = manager()) gm->playBGM("title", 0.5f);
        ReviewDialog();
        TrackingPermissionHook();
    }
    // Runs after JudgeGlowth() because it reads back the stage stored there, so the character
    // already has its new form behind the animation.
    SetGameSelectGlowthes();
    if (canvasGameSelect) canvasGameSelect->Show();
    screen_ = Screen::GameSelect;
}

void TitleController::ShowCommonDialogIfAny() {
    auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance();
    if (!remote || !commonDialog) return;
    try {
        const std::string text = remote->CommonDialog_contents();
        if (text.empty()) return;
        // Checked before parsing, so an oversized document costs no parsing work. Exactly 65536
        // bytes is still accepted.
        if (text.size() > kMaxCommonDialogBytes) {
            engine::Log::warn("CommonDialog: the document is too long ({} bytes), not shown",
                              text.size());
            return;
        }
        auto settings = engine::JsonReader::tryRead<CommonDialog::CommonDialogSettings>(text);
        if (!settings || !settings->isDisplay) return;
        auto* dialog = commonDialog->gameObject().getComponent<CommonDialog>();
        if (!dialog) return;
        engine::Ref<TitleController> self(this);
        // The gate and the contents are in place before the object is activated, so the dialog
        // never appears without them. If this controller has gone, a link's action is dropped, not
        // run unchecked.
        dialog->linkGate = [self](std::function<void()> open) {
            if (self) self->PassParentalGate(std::move(open));
        };
        dialog->SetUpDialog(std::move(*settings), [self] {
            if (self) self->CommonDialogClosed();
        });
        commonDialog->gameObject().setActive(true);
    } catch (const std::exception& e) {
        // A document that cannot be shown is no reason to stop the title screen.
        engine::Log::warn("CommonDialog: not shown: {}", e.what());
    }
}

engine::GameObject* TitleController::TrackingPermissionHook() {
    // The object may well be missing. Where the platform has no tracking prompt, the dialog's
    // hook does nothing.
    engine::GameObject* obj = world().find("CanvasATTDialog");
    if (obj)
        if (auto* dialog = obj->getComponent<Helper::ATTDialog::ATTDialog>()) dialog->TitleHook();
    return obj;
}

// ---------------------------------------------------------------- navigation

void TitleController::ActionStart() {
    if (screen_ == Screen::Switching || screen_ == Screen::Leaving) return;
    playSE("button_main");
    if (!canvasTitle) return;
    screen_ = Screen::Switching;
    engine::Ref<TitleController> self(this);
    canvasTitle->HideWithAnimation(0, [self] {
        if (self) self->screen_ = Screen::GameSelect;
    });
    if (canvasGameSelect) canvasGameSelect->ShowWithAnimation(kCrossFadeLead, nullptr);
}

void TitleController::ActionBack() {
    if (screen_ == Screen::Switching || screen_ == Screen::Leaving) return;
    playSE("button");
    if (!canvasGameSelect) return;
    screen_ = Screen::Switching;
    engine::Ref<TitleController> self(this);
    canvasGameSelect->HideWithAnimation(0, [self] {
        if (self) self->screen_ = Screen::Title;
    });
    if (canvasTitle) canvasTitle->ShowWithAnimation(kCrossFadeLead, nullptr);
}

void TitleController::ActionSelectGame(const std::string& target) {
    // One game per visit: a second tap, or a tap during a screen change, is dropped.
    if (screen_ == Screen::Switching || screen_ == Screen::Leaving) return;
    playSE("button_main");
    if (!canvasGameSelect) return;
    // Nothing here resets this value: the scene is left for the game and built anew on return.
    screen_ = Screen::Leaving;
    // `target` is copied into the callback because the caller's string need not last until the
    // animation ends.
    canvasGameSelect->HideWithAnimation(0, [target] {
        if (auto* gm = manager()) gm->GoToGame(target);
    });
}

void TitleController::ActionBackKey() {
    // The growth has no close of its own and ends by itself; the child watches it to the end
    // rather than lose the game select behind it.
    if (glowthShowing_) return;
    if (parentalGate && parentalGate->IsOpen()) {
        parentalGate->ActionClose();
        return;
    }
    if (reviewDialogOpen()) {
        actionReviewRequestLater();  // the parent waved it away
        return;
    }
    if (commonDialog && commonDialog->gameObject().activeSelf()) {
        if (auto* dialog = commonDialog->gameObject().getComponent<CommonDialog>())
            dialog->Close();
        else
            commonDialog->gameObject().setActive(false);
        return;
    }
    if (lineOpen()) {
        ActionLineClose();
        return;
    }
    if (highlightOpen_) {
        ActionHighlightClose();
        return;
    }
    if (settingsOpen_) {
        ActionSettingsClose();
        return;
    }
    // On the title screen there is nowhere to go back to: a small child is not thrown out. In
    // full screen (no window frame to close) a grown-up may leave past the parental gate.
    if (screen_ == Screen::GameSelect)
        ActionBack();
    else if (screen_ == Screen::Title && engine::Device::fullScreen())
        PassParentalGate([] { engine::Device::quit(); });
}

// ---------------------------------------------------------------- panels

void TitleController::ActionSettings() {
    playSE("button");
    // The flag keeps a second tap from restarting the show animation, though the button sound is
    // still heard.
    if (!canvasSettings || settingsOpen_) return;
    settingsOpen_ = true;
    canvasSettings->ShowWithAnimation(0, nullptr);
}

void TitleController::ActionSettingsClose() {
    if (!canvasSettings || !settingsOpen_) return;
    // Cleared before hiding, so a repeated call, for example from the OnClose listener after the
    // back key, ends at the check above.
    settingsOpen_ = false;
    canvasSettings->HideWithAnimation(0, nullptr);
}

void TitleController::ActionHighlight() {
    playSE("button_main");
    if (!canvasHighlight || highlightOpen_) return;
    auto* highlight = dynamic_cast<UguiCanvasHighlight*>(canvasHighlight.get());
    // The list is tested here too, as the button's state dates from the last SetAlbumButton()
    // call. A canvas of another type has no list to test and is opened as it is.
    if (highlight && highlight->fileList.empty()) return;  // nothing to show
    highlightOpen_ = true;
    canvasHighlight->ShowWithAnimation(0, nullptr);
}

void TitleController::ActionHighlightClose() {
    if (!canvasHighlight || !highlightOpen_) return;
    highlightOpen_ = false;
    canvasHighlight->HideWithAnimation(0, nullptr);
}

void TitleController::ActionLine() {
    playSE("button");
    auto* line = canvasLine ? canvasLine->gameObject().getComponent<Helper::Line::LineController>()
                            : nullptr;
    if (!line) return;
    engine::Ref<TitleController> self(this);
    // Set again on every opening, before ActionOpen(), so the panel's links have the gate from the
    // start. If the controller is gone by then, the action is not run.
    line->gate = [self](std::function<void()> action) {
        if (self) self->PassParentalGate(std::move(action));
    };
    line->ActionOpen();
}

void TitleController::ActionLineClose() {
    auto* line = canvasLine ? canvasLine->gameObject().getComponent<Helper::Line::LineController>()
                            : nullptr;
    if (line) line->ActionClose();
}

bool TitleController::lineOpen() const {
    // This panel has no flag of its own, unlike settings and the album; the canvas object's active
    // state is the only record of it.
    return canvasLine && canvasLine->gameObject().activeSelf();
}

void TitleController::SettingHandlerOnChangeMusicMode(bool val) {
    auto* gm = manager();
    if (!gm) return;
    gm->isMusicOn(val);
    // The mode is read back from the manager, so what happens next follows its state and not the
    // raw argument.
    if (gm->isMusicOn())
        gm->playBGM("title", 0.5f);
    else if (gm->soundManager)
        gm->soundManager->stopBGM();
}

void TitleController::SettingHandlerOnChangeSEMode(bool val) {
    if (auto* gm = manager()) gm->isSEOn(val);
}

// ---------------------------------------------------------------- ways out of the app

std::string TitleController::MoreAppsAddress() {
    const std::string& home = BuildConfig::current().makerHomePage;
    // The query begins with its own "?", so it is joined without a separator.
    return home.empty() ? std::string() : home + kMoreAppsQuery;
}

void TitleController::ActionMoreApps() {
    playSE("button");
    std::string address = MoreAppsAddress();
    // Tested before the gate, so nobody is put through the adult check for a link that cannot
    // open.
    if (address.empty()) {
        engine::Log::warn("TitleController: no home page in this build, more apps opens nothing");
        return;
    }
    PassParentalGate([address] { engine::Device::openURL(address); });
}

// A gate in the scene always receives the request and decides when `then` runs. Without one,
// `then` runs at once only if the build does not ask for the check.
void TitleController::PassParentalGate(std::function<void()> then) {
    if (parentalGate)
        parentalGate->Request(std::move(then));
    else if (!BuildConfig::current().parentalGate)
        then();
    else
        // A build that asks for the check but has no gate opens nothing rather than skip it.
        engine::Log::warn("TitleController: no parental gate in the scene, nothing opened");
}

}  // namespace Tamsel::Quillo14
