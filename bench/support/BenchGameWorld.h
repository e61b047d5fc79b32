/*
 * Brings up a playable game in the constructor and takes it down in the destructor. Settings held
 * in static classes (device profile, data folder, prefs store) are put in place first, and the
 * world, its systems and the scene are then built on top of them. Callers drive the result through
 * the world, render and event pointers. Because those settings are shared, only one instance
 * should be alive at a time.
 */
#pragma once
// What every game benchmark starts from: the app's systems on a headless world of the given
// screen size (safe area the whole screen), a scratch data folder, and the main scene loaded.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/GameManager.h"
#include "app/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"

namespace bench {

struct BenchGameWorld {
    BenchGameWorld(const std::string& tag, int width, int height) {
        using namespace Tamsel::Quillo14;
        // A copy of the preset, so the size changes below stay local until setProfile publishes
        // them.
        engine::DeviceProfile profile = *engine::DeviceProfile::preset("phone-16x9");
        profile.screenWidth = width;
        profile.screenHeight = height;
        profile.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        // The process id keeps parallel runs apart, while the tag separates benchmarks within one
        // process.
        dataDir = std::filesystem::temp_directory_path() /
                  ("q14-bench-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::DataPaths::setDataDir(dataDir);
        GameManager::testMode = false;

        world = std::make_unique<engine::World>();
        auto systems = engine::installEngineSystems(*world, profile);
        render = systems.render;
        render->setSkipUnseenFrames(true);
        events = systems.events;
        // Scenes have to be registered before loadScene can find one by name.
        RegisterScenes(*world);
        world->loadScene(kMainSceneName);
    }
    ~BenchGameWorld() {
        // Reset by hand so the world goes while its data folder still exists; left to member
        // destruction, it would outlive the folder.
        world.reset();
        engine::DataPaths::setDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::PrefsStore::install(nullptr);
    }
    BenchGameWorld(const BenchGameWorld&) = delete;
    BenchGameWorld& operator=(const BenchGameWorld&) = delete;

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace bench
