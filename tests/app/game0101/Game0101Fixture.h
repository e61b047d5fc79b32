#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "app/games/Game0101Scene.h"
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
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/ui/UiSystem.h"

// The app's main scene with the box-filling game loaded beside it, headless on the virtual
// clock, the tutorial already seen today, a temporary data folder and a fixed random seed. The
// child's finger is injected into the event system in screen pixels (origin bottom-left).
class Game0101World : public ::testing::Test {
protected:
    using Game0101 = Tamsel::Quillo14::Game0101;
    using Draggable = Tamsel::Quillo14::Draggable;

    void SetUp() override {
        engine::DeviceProfile profile = *engine::DeviceProfile::preset("phone-16x9");
        profile.systemLanguage = "English";
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        dataDir = std::filesystem::temp_directory_path() /
                  ("q14-game0101-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataPaths::setDataDir(dataDir);
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Random::seed(20240101);

        world = std::make_unique<engine::World>();
        auto systems = engine::installEngineSystems(*world, profile);
        render = systems.render;
        render->setSkipUnseenFrames(true);
        events = systems.events;
        audio = systems.audio;
        Tamsel::Quillo14::RegisterScenes(*world);
        world->registerScene("Game0101", Tamsel::Quillo14::BuildGame0101Scene);

        // The manager finds a game scene that is already open and starts it on its first frame.
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        auto* gm = Tamsel::Quillo14::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        engine::PrefsStore::shared().setString(
            Tamsel::Quillo14::GameManager::prefKeyTutorialGame0101, gm->GetTodayStr());
        world->loadScene("Game0101");
        world->step();
        game = world->findObjectOfType<Game0101>();
        ASSERT_NE(game, nullptr);
        advance(0.5);  // the chips pop up
    }

    void TearDown() override {
        world.reset();
        engine::DataPaths::setDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::PrefsStore::install(nullptr);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step();
    }
    void advance(double seconds) { world->advance(static_cast<float>(seconds)); }

    engine::Camera& camera() const {
        return *Tamsel::Quillo14::GameManager::Instance()->mainCamera;
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = camera().worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }

    std::vector<Draggable*> chips() const {
        std::vector<Draggable*> out;
        for (const auto& c : game->freeArea->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
        return out;
    }
    // The chip a finger at this world point would take (the topmost one under it).
    Draggable* chipUnder(engine::Vec2 w) {
        for (const auto& hit : events->raycastAll(screenOf(w)))
            if (hit.gameObject) return hit.gameObject->getComponentInParent<Draggable>();
        return nullptr;
    }
    // A chip outside the box that a finger can take at its centre.
    Draggable* freeChip() {
        for (Draggable* d : chips()) {
            engine::Vec2 at = d->transform().position().xy();
            if (!game->boxRect.contains(at) && chipUnder(at) == d) return d;
        }
        return nullptr;
    }

    // Finger down on `from`, a drag toward where the chip should end up (the finger stays the
    // lift below it), a few wiggles so the chip catches up, and up. Steps frames throughout.
    void drag(engine::Vec2 from, engine::Vec2 chipTo, bool release = true) {
        engine::Vec2 finger{chipTo.x, chipTo.y - Draggable::liftY};
        engine::Vec2 a = screenOf(from), b = screenOf(finger);
        events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 10; ++i) {
            events->move(0, a + (b - a) * (static_cast<float>(i) / 10));
            step();
        }
        for (int i = 0; i < 16; ++i) {
            events->move(0, b + engine::Vec2{i % 2 ? 1.f : 0.f, 0});
            step();
        }
        if (release) {
            events->up(0, b);
            step();
        }
    }
    void release(engine::Vec2 chipAt) {
        events->up(0, screenOf({chipAt.x, chipAt.y - Draggable::liftY}));
        step();
    }

    int starts(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts()) n += s.clip == clip;
        return n;
    }
    float scaleOf(const Draggable* d) const { return d->transform().localScale().x; }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;
    Game0101* game = nullptr;
};
