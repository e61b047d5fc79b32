#pragma once
// The whole app headless on the virtual clock at a quarter of the phone's size (so drawing
// every frame, twice in places, stays quick under the sanitizers), every frame drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/GameManager.h"
#include "app/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

class FrameAppWorld {
public:
    FrameAppWorld() {
        engine::DeviceProfile p = *engine::DeviceProfile::preset("phone-16x9");
        p.screenWidth = 360;
        p.screenHeight = 640;
        p.safeArea = {0, 0, 360, 640};
        p.density = 0.875f;
        p.systemLanguage = "English";
        engine::Device::setProfile(p);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        engine::DataPaths::setDataDir(dataDir);
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Random::seed(20240101);
        world = std::make_unique<engine::World>();
        auto systems = engine::installEngineSystems(*world, p);
        render = systems.render;
        events = systems.events;
        audio = systems.audio;
        Tamsel::Quillo14::RegisterScenes(*world);
    }
    ~FrameAppWorld() {
        world.reset();
        engine::DataPaths::setDataDir({});
        engine::PrefsStore::install(nullptr);
    }
    // The main scene open, its first frame run, the box game's tutorial seen today.
    Tamsel::Quillo14::GameManager* start() {
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        world->step();
        auto* gm = Tamsel::Quillo14::GameManager::Instance();
        if (gm)
            engine::PrefsStore::shared().setString(
                Tamsel::Quillo14::GameManager::prefKeyTutorialGame0101, gm->GetTodayStr());
        return gm;
    }

    template <class T>
    T* controllerIn(const std::string& scene, const std::string& root) const {
        engine::Scene* s = world->sceneByName(scene);
        engine::GameObject* g = s ? s->findRoot(root) : nullptr;
        return g ? g->getComponent<T>() : nullptr;
    }
    engine::GameObject* find(const std::string& scene, const std::string& path) const {
        engine::Scene* s = world->sceneByName(scene);
        if (!s) return nullptr;
        const auto slash = path.find('/');
        engine::GameObject* root = s->findRoot(path.substr(0, slash));
        return !root || slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    }
    // Screen pixels (origin bottom-left) of a UI object's centre or a world point.
    engine::Vec2 uiCentre(engine::GameObject& g) const {
        return engine::ui::RectTransform::of(g).screenCenter();
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = Tamsel::Quillo14::GameManager::Instance()->mainCamera->worldToScreenPoint(
            {w.x, w.y, 0});
        return {s.x, s.y};
    }

    q14test::TempDir dataFolder{"frame"};  // before the world: outlives it
    std::filesystem::path dataDir = dataFolder.path();
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;
};
