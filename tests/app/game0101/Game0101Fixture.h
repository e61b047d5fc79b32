#pragma once
#include <gtest/gtest.h>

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
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameWorldTest.h"

// The app's main scene with the box-filling game loaded beside it, headless on the virtual
// clock, the tutorial already seen today, a temporary data folder and a fixed random seed. The
// child's finger is injected into the event system in screen pixels (origin bottom-left).
class Game0101World : public GameWorldTest {
protected:
    using Game0101 = Tamsel::Quillo14::Game0101;
    using Draggable = Tamsel::Quillo14::Draggable;

    void SetUp() override {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("game0101");
        engine::DataPaths::setDataDir(dataDir);
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Random::seed(20240101);

        startWorld(profile);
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

    void TearDown() override { endWorld(dataDir); }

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
        press(screenOf(from), screenOf(finger), 16, release);
    }
    void release(engine::Vec2 chipAt) {
        events->up(0, screenOf({chipAt.x, chipAt.y - Draggable::liftY}));
        step();
    }

    float scaleOf(const Draggable* d) const { return d->transform().localScale().x; }

    std::filesystem::path dataDir;
    Game0101* game = nullptr;
};
