// The album operations of GameManager: thin forwards to ScreenShotStore on the data folder, the
// world's wall clock and the world's picture writer.
#include "app/core/GameManager.h"
#include "app/core/ScreenShotStore.h"
#include "app/core/ScreenShotWriter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataPaths.h"

namespace Tamsel::Quillo14 {

namespace {
ScreenShotStore albumOf(GameManager& manager) {
    engine::World& world = manager.world();
    return ScreenShotStore(manager.GetDicPath(), world.wallClock(), &ScreenShotWriter::of(world));
}
}  // namespace

std::string GameManager::GetDicPath() {
    return engine::DataPaths::dataDir().string() + "/Highlight";
}

void GameManager::CaptureScreenShot(const std::string& filename) {
    engine::Camera* camera = mainCamera.get();
    auto* render = world().system<engine::RenderSystem>();
    if (!camera || !render) {
        // Nothing to take the picture with; the game goes on without it.
        engine::Log::warn("CaptureScreenShot: no main camera or renderer, {} not captured",
                          filename);
        return;
    }
    albumOf(*this).capture(*render, *camera, filename);
}

std::vector<std::string> GameManager::GetScreenShotList() {
    return albumOf(*this).list();
}

void GameManager::DeleteOldestFileIfNeed() {
    albumOf(*this).deleteOldestFileIfNeed();
}

void GameManager::DeleteAllScreenShot() {
    albumOf(*this).deleteFilesOfEarlierDays();
}

}  // namespace Tamsel::Quillo14
