/*
 * Ties each scene name to the function that builds the scene. Nothing is built here, as the world
 * is handed just the function pointers.
 */
#include "app/scenes/Scenes.h"

#include <cstring>

#include "engine/core/World.h"

#include "app/games/Game0101Scene.h"
#include "app/games/Game0102Scene.h"
#include "app/games/Game0201Scene.h"
#include "app/games/Game0202Scene.h"
#include "app/games/Game0301Scene.h"
#include "app/games/Game0401Scene.h"

namespace Tamsel::Quillo14 {

void RegisterScenes(engine::World& world) {
    // The six game names below are also listed in kGameSceneNames, so a new or renamed game has to
    // be changed in both places.
    world.registerScene(kMainSceneName, scenes::BuildMainScene);
    world.registerScene("Title", scenes::BuildTitleScene);
    world.registerScene("Game0101", BuildGame0101Scene);
    world.registerScene("Game0401", BuildGame0401Scene);
    world.registerScene("Game0201", BuildGame0201Scene);
    world.registerScene("Game0202", BuildGame0202Scene);
    world.registerScene("Game0102", BuildGame0102Scene);
    world.registerScene("Game0301", BuildGame0301Scene);
}

}  // namespace Tamsel::Quillo14
