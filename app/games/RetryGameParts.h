#pragma once
#include <string>
#include <utility>

#include "app/scenes/GameSceneKit.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Tamsel::Quillo14 {

// The shared game parts for a game played in rounds: the play-again panel starts the next
// round through the controller's ActionAgain(), and the controller gets the game's canvas.
template <class Game>
void AddRetryGameParts(engine::Scene& scene, Game& game, std::string name, bool tutorial,
                       bool idleHint = false) {
    engine::Ref<Game> ref(&game);
    GameSceneKit::Options options;
    options.game = std::move(name);
    options.tutorial = tutorial;
    options.retryPanel = true;
    options.idleHint = idleHint;
    options.onPlayAgain = [ref] {
        if (ref) ref->ActionAgain();
    };
    GameSceneKit::Parts parts = GameSceneKit::Build(scene, game, options);
    game.canvas = parts.canvas;
}

}  // namespace Tamsel::Quillo14
