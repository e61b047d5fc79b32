#include "app/scenes/Scenes.h"

#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

void RegisterScenes(engine::World& world) {
    world.registerScene(kMainSceneName, scenes::BuildMainScene);
    world.registerScene("Title", scenes::BuildTitleScene);
    for (const char* game : kGameSceneNames) world.registerScene(game, scenes::BuildStandInGameScene);
}

}  // namespace Tamsel::Quillo14
