#include "app/scenes/Scenes.h"

#include <cstring>

#include "engine/core/World.h"

// A game that has arrived replaces its stand-in scene.
#if __has_include("app/games/Game0101Scene.h")
#include "app/games/Game0101Scene.h"
#define Q14_HAS_GAME0101 1
#endif

namespace Tamsel::Quillo14 {

void RegisterScenes(engine::World& world) {
    world.registerScene(kMainSceneName, scenes::BuildMainScene);
    world.registerScene("Title", scenes::BuildTitleScene);
    for (const char* game : kGameSceneNames)
        world.registerScene(game, scenes::BuildStandInGameScene);
#ifdef Q14_HAS_GAME0101
    world.registerScene("Game0101", BuildGame0101Scene);
#endif
}

}  // namespace Tamsel::Quillo14
