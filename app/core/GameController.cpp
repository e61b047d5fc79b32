#include "app/core/GameController.h"

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/ui/CompletionCheer.h"
#include "app/ui/Hanamaru.h"
#include "app/ui/Stamp.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using engine::ui::UiTweens;

namespace {

CanvasGroup* groupOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->getComponent<CanvasGroup>() : nullptr;
}

RectTransform* rectOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->getComponent<RectTransform>() : nullptr;
}

void setGroup(CanvasGroup& cg, float alpha, bool live) {
    cg.setAlpha(alpha);
    cg.setInteractable(live);
    cg.setBlocksRaycasts(live);
}

}  // namespace

void GameController::update() {
    if (playStart) playTime += world().time().deltaTime;
}

void GameController::start() {
    GameManager* gm = GameManager::Instance();
    if (gm && canvas) canvas->setWorldCamera(gm->uiCamera.get());
}

void GameController::GameStart() {
    if (hanamaru) hanamaru->Prepare();
    if (CanvasGroup* cg = groupOf(retryInfo)) setGroup(*cg, 0, false);
    const char* id = engine::Random::range(0, 2) == 0 ? "bgm1" : "bgm2";
    if (auto* gm = GameManager::Instance()) gm->playBGM(id, 0.5f);
}

void GameController::ActionPlayGame() {
    // Later drags return here for as long as playing stays set, so the clock and the back button
    // are touched once per game run.
    if (playing) return;
    if (buttonBack) buttonBack->setActive(false);
    playStart = true;
    playing = true;
}

void GameController::ActionBack() {
    // Once the reward sequence runs, it decides how the visit ends.
    if (playEndEffect || leaving_) return;
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    Leave(0);
}

void GameController::ActionEndGame() {
    if (playEndEffect || leaving_) return;
    playEndEffect = true;
    HideRetryInfo();
    if (playing && !GetCaptureName().empty()) CaptureRun();
    startRoutine(_ActionEndGame());
}

engine::Routine GameController::_ActionEndGame() {
    engine::Log::info("currentPlayTime:{}", playTime);
    // Used only before the first wait of either branch; Leave fetches the instance afresh
    // afterwards.
    GameManager* gm = GameManager::Instance();
    // Must be worked out before playStart is cleared on the next line, or no visit would earn the
    // reward. Clearing it stops the clock, so the seconds of the reward are not counted as play.
    const bool earned = !isSelectMode && playStart && playTime >= GameManager::hanamaruTime;
    playStart = false;

    // The mark is for Japanese only. Elsewhere an earned visit gets the great stamp, and an
    // unearned one gets the plain stamp in any language.
    if (earned && GameManager::isJA()) {
        if (gm) gm->playSE("hanamaru", 1);
        if (hanamaru) hanamaru->PlayEffect();
        co_await engine::WaitForSeconds(kMarkLead);
        if (buttonBack) buttonBack->setActive(false);
        if (buttonEnd) buttonEnd->setActive(false);
        co_await engine::WaitForSeconds(kRewardSeconds);
        // The child leaves with the next button.
        if (RectTransform* rt = rectOf(buttonNext)) {
            // The zero-length move lowers the button by 30 and the second raises it by 30 over a
            // second, so it ends where the scene placed it: y 100 goes to 70 and back to 100.
            UiTweens::anchorPos(*rt, {0, -kNextRise}, 0).setRelative();
            UiTweens::anchorPos(*rt, {0, kNextRise}, kNextSeconds).setRelative();
        }
        if (CanvasGroup* cg = groupOf(buttonNext)) {
            cg->setInteractable(true);
            cg->setBlocksRaycasts(true);
            UiTweens::fade(*cg, 1, kNextSeconds);
        }
        // Ends without leaving; the visit now waits for ActionEndGameNext, whereas the stamp
        // branch returns to the title by itself after three seconds.
        co_return;
    }

    if (gm) gm->playSEDelay("stamp", kStampSoundDelay, 1);
    if (stamp) {
        if (earned)
            stamp->PlayEffectGreat();
        else
            stamp->PlayEffect();
    }
    co_await engine::WaitForSeconds(kRewardSeconds);
    Leave(playTime);
}

void GameController::ActionEndGameNext() {
    if (leaving_) return;
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    if (hanamaru) hanamaru->Stop();
    Leave(playTime);
}

void GameController::Leave(float handedPlayTime) {
    // Set before the manager is called; the button actions test it before they get here.
    leaving_ = true;
    if (auto* gm = GameManager::Instance()) gm->BackToTitle(handedPlayTime);
}

void GameController::CompleteRun(engine::Vec2 centre, bool retryPanel) {
    const bool first = !isComplete;
    isComplete = true;
    if (first && cheer) {
        cheer->Play(centre);
        if (auto* gm = GameManager::Instance()) gm->playSE("cheer", 1);
    }
    if (retryPanel) ShowRetryInfo();
}

engine::Vec2 GameController::CentreOf(const engine::GameObject* parent) {
    if (!parent) return {};
    engine::Vec2 sum{};
    int n = 0;
    for (const auto& child : parent->children()) {
        if (child->destroyRequested()) continue;
        const engine::Vec3 p = child->transform().position();
        sum = sum + engine::Vec2{p.x, p.y};
        ++n;
    }
    if (n == 0) {
        const engine::Vec3 p = parent->transform().position();
        return {p.x, p.y};
    }
    return sum * (1.f / static_cast<float>(n));
}

void GameController::CaptureRun() {
    if (cheer) cheer->Stop();
    if (auto* gm = GameManager::Instance()) gm->CaptureScreenShot(GetCaptureName());
}

void GameController::ShowRetryInfo() {
    CanvasGroup* cg = groupOf(retryInfo);
    RectTransform* rt = rectOf(retryInfo);
    if (!cg || !rt) return;
    // A hide still sliding out is taken back: otherwise it would end after this show and leave
    // a finished play without its panel (two drops in quick succession).
    const bool hiding = retryHiding_ && retrySlide_.active();
    if (cg->alpha() != 0.f && !hiding) return;  // already shown, or sliding in
    retrySlide_.kill();
    retryHiding_ = false;
    if (!hiding) rt->setAnchoredPosition({0, 0});
    setGroup(*cg, 1, true);
    retrySlide_ = UiTweens::anchorPosY(*rt, kRetryRise, kRetryShowSeconds);
}

void GameController::HideRetryInfo() {
    RectTransform* rt = rectOf(retryInfo);
    if (!rt) return;
    // Likewise a show still sliding in stops where it is and goes back down.
    retrySlide_.kill();
    retryHiding_ = true;
    engine::Ref<CanvasGroup> cg = groupOf(retryInfo);
    retrySlide_ = UiTweens::anchorPosY(*rt, 0, kRetryHideSeconds).onComplete([cg] {
        if (cg) setGroup(*cg, 0, false);
    });
}

void GameController::CheckAndShowTutorialIfNeed(const std::string& key) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto& prefs = engine::PrefsStore::shared();
    // The preference holds the day of the last showing, so IsToday has to understand what
    // GetTodayStr writes. The day is recorded on showing, not on OK, and each key has its own.
    if (gm->IsToday(prefs.getString(key))) return;
    if (canvasTutorial) canvasTutorial->ShowWithAnimation(0, nullptr);
    prefs.setString(key, gm->GetTodayStr());
    prefs.save();
}

void GameController::ActionTutorialOk() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    if (canvasTutorial) canvasTutorial->HideWithAnimation(0, nullptr);
}

void GameController::ListenToDraggable(Draggable& piece) {
    engine::Ref<GameController> self(this);
    using Handler = void (GameController::*)(Draggable&, engine::PointerEventData&);
    const std::pair<std::shared_ptr<EventDraggable>, Handler> wiring[] = {
        {piece.OnPointerDownCallBack, &GameController::DraggablePointerDownCallBack},
        {piece.OnPointerUpCallBack, &GameController::DraggablePointerUpCallBack},
        {piece.OnBeginDragCallBack, &GameController::DraggableBeginDragCallBack},
        {piece.OnEndDragCallBack, &GameController::DraggableEndDragCallBack},
    };
    for (const auto& [event, handler] : wiring)
        if (event)
            event->add([self, handler = handler](Draggable& p, engine::PointerEventData& e) {
                if (self) (self.get()->*handler)(p, e);
            });
}

}  // namespace Tamsel::Quillo14
