/*
 * Runs the play state of a game scene that has no game of its own, on top of GameController.
 */
#include "app/scenes/StandInGame.h"

#include "app/core/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

void StandInGame::start() {
    auto* gm = GameManager::Instance();
    if (canvas && gm) canvas->setWorldCamera(gm->uiCamera.get());
}

void StandInGame::GameStart() {
    GameController::GameStart();
    playStart = true;
    playing = true;
}

std::string StandInGame::GetCaptureName() {
    const std::string game = gameObject().scene() ? gameObject().scene()->name() : std::string();
    // An object outside a scene gives an empty name too, the same answer as Game0301.
    return game == "Game0301" ? std::string() : game;
}

}  // namespace Tamsel::Quillo14
