#pragma once
#include <gtest/gtest.h>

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
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/PictureStoreScope.h"
#include "tests/support/TempDir.h"

// A headless app world on the virtual clock: every system the app uses (silent audio), the
// app's scenes registered, a fresh in-memory preferences store, a temporary data folder and the
// emulated device given. Nothing is loaded until the test says so. The one world the app's
// tests build on (tests/app/frame's FrameAppWorld is this at a small size, every frame drawn).
class AppWorld {
public:
    // A device preset in the system language given.
    static engine::DeviceProfile device(const std::string& preset, const std::string& language) {
        engine::DeviceProfile profile = *engine::DeviceProfile::preset(preset);
        profile.systemLanguage = language;
        return profile;
    }

    explicit AppWorld(const std::string& preset = "phone-16x9",
                      const std::string& language = "Japanese")
        : AppWorld(device(preset, language)) {}
    // `skipUnseenFrames`: frames nobody looks at are not drawn (as in --fast); `seed`: the random
    // sequence starts there (0: left as it is).
    explicit AppWorld(const engine::DeviceProfile& profile, bool skipUnseenFrames = true,
                      uint64_t seed = 0, const std::string& folderTag = "app-test")
        : dataFolder(folderTag) {
        installDevice(profile);
        engine::DataPaths::setDataDir(dataDir);
        // The log stays on so tests can read it (the manager follows testMode).
        Tamsel::Quillo14::GameManager::testMode = true;
        if (seed != 0) engine::Random::seed(seed);
        world = std::make_unique<engine::World>();
        const auto systems = installApp(*world, profile, skipUnseenFrames);
        render = systems.render;
        events = systems.events;
        audio = systems.audio;
    }

    // What every app test world starts from (GameWorldTest too): the emulated device and no
    // stored preferences.
    static void installDevice(const engine::DeviceProfile& profile) {
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
    }
    // The engine's systems in the world (silent audio) and the app's scenes registered.
    static engine::EngineSystems installApp(engine::World& world,
                                            const engine::DeviceProfile& profile,
                                            bool skipUnseenFrames) {
        auto systems = engine::installEngineSystems(world, profile);
        systems.render->setSkipUnseenFrames(skipUnseenFrames);
        Tamsel::Quillo14::RegisterScenes(world);
        return systems;
    }
    ~AppWorld() {
        world.reset();
        engine::DataPaths::setDataDir({});
        engine::PrefsStore::install(nullptr);
    }
    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    // Loads the main scene and runs its first frame (start-up and the first-frame steps).
    Tamsel::Quillo14::GameManager* start() {
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        world->step();
        return manager();
    }
    Tamsel::Quillo14::GameManager* manager() const {
        return Tamsel::Quillo14::GameManager::Instance();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step();
    }
    // Steps 60 fps frames until `seconds` have passed.
    void advance(double seconds) { world->advance(static_cast<float>(seconds)); }
    // Steps until the predicate holds; false when it did not within `maxSeconds`.
    template <class F>
    bool runUntil(F&& done, double maxSeconds = 10) {
        for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
            if (done()) return true;
            world->step();
        }
        return done();
    }

    int scenesNamed(const std::string& name) const {
        int n = 0;
        for (auto* s : world->loadedScenes()) n += s->name() == name;
        return n;
    }
    engine::GameObject* find(const std::string& sceneName, const std::string& path) const {
        engine::Scene* s = world->sceneByName(sceneName);
        if (!s) return nullptr;
        auto slash = path.find('/');
        engine::GameObject* root = s->findRoot(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    template <class T>
    T* controllerIn(const std::string& scene, const std::string& root) const {
        engine::Scene* s = world->sceneByName(scene);
        engine::GameObject* g = s ? s->findRoot(root) : nullptr;
        return g ? g->getComponent<T>() : nullptr;
    }
    // Screen pixels (origin bottom-left) of a UI object's centre or a world point.
    engine::Vec2 uiCentre(engine::GameObject& g) const {
        return engine::ui::RectTransform::of(g).screenCenter();
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = manager()->mainCamera->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // A tap in the middle of a UI object (down and up in one frame), delivered on the next step.
    void tap(engine::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Vec2 p = engine::ui::RectTransform::of(*obj).screenCenter();
        events->down(0, p, engine::PointerButton::Touch);
        events->up(0, p);
    }

    q14test::PictureStoreScope pictureStore;  // pictures painted by an earlier test read back
    q14test::TempDir dataFolder;              // before the world: outlives it
    std::filesystem::path dataDir = dataFolder.path();
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;
};
