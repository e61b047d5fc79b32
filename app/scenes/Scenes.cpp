#include "app/scenes/Scenes.h"

#include "app/games/GameCatalog.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

void RegisterScenes(engine::World& world) {
    world.registerScene(kMainSceneName, scenes::BuildMainScene);
    world.registerScene("Title", scenes::BuildTitleScene);
    for (const GameEntry& game : GameCatalog::games()) world.registerScene(game.scene, game.build);
}

}  // namespace Tamsel::Quillo14
