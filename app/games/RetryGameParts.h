#pragma once
#include <string>
#include <utility>

#include "app/games/GameCatalog.h"
#include "app/scenes/GameSceneKit.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Tamsel::Quillo14 {

// The shared game parts for a game played in rounds: the play-again panel starts the next
// round through the controller's ActionAgain(), and the controller gets the game's canvas. The
// tutorial panel is there for a game whose catalog row has a tutorial key, the idle hint for one
// without.
template <class Game>
void AddRetryGameParts(engine::Scene& scene, Game& game, std::string name) {
    const GameEntry* row = GameCatalog::find(name);
    engine::Ref<Game> ref(&game);
    GameSceneKit::Options options;
    options.game = std::move(name);
    options.tutorial = row && row->tutorialKey;
    options.retryPanel = true;
    // A game with no tutorial panel shows its first drag when the child waits.
    options.idleHint = row && !row->tutorialKey;
    options.onPlayAgain = [ref] {
        if (ref) ref->ActionAgain();
    };
    GameSceneKit::Parts parts = GameSceneKit::Build(scene, game, options);
    game.canvas = parts.canvas;
}

}  // namespace Tamsel::Quillo14
