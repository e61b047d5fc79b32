#include "app/core/GameController.h"

#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

void GameController::update() {
    if (playStart) playTime += world().time().deltaTime;
}

void GameController::GameStart() {
    const char* id = engine::Random::range(0, 2) == 0 ? "bgm1" : "bgm2";
    if (auto* gm = GameManager::Instance()) gm->playBGM(id, 0.5f);
}

void GameController::ActionPlayGame() {
    if (playing) return;
    if (buttonBack) buttonBack->setActive(false);
    playStart = true;
    playing = true;
}

void GameController::ActionBack() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    gm->playSE("button", 1);
    gm->BackToTitle(0);
}

void GameController::ActionEndGame() {
    if (playEndEffect) return;  // a second press is ignored
    playEndEffect = true;
    playStart = false;
    engine::Log::info("currentPlayTime:{}", playTime);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    gm->playSE("button", 1);
    gm->BackToTitle(playTime);
}

}  // namespace Tamsel::Quillo14
