#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/FigAnimation.h"
#include "app/games/Game02.h"
#include "app/games/ShapeSnapTarget.h"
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
#include "engine/render/SortingGroup.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/GameWorldTest.h"

// The app's main scene with a shape-matching game loaded beside it (the scene named by the
// derived fixture), headless on the virtual clock, a temporary data folder and a fixed random
// seed. The child's finger is injected into the event system in screen pixels (origin
// bottom-left). Tests that need stored values in place first open the game themselves.
class Game02World : public GameWorldTest {
public:
    using Game02 = Tamsel::Quillo14::Game02;
    using Draggable = Tamsel::Quillo14::Draggable;
    using ShapeSnapTarget = Tamsel::Quillo14::ShapeSnapTarget;
    // Helpers outside the tests drive the world too.
    using GameWorldTest::advance;
    using GameWorldTest::audio;
    using GameWorldTest::events;
    using GameWorldTest::render;
    using GameWorldTest::screenOf;
    using GameWorldTest::starts;
    using GameWorldTest::step;
    using GameWorldTest::world;

    explicit Game02World(std::string game, bool openAtOnce = true)
        : gameName(std::move(game)), openAtOnce_(openAtOnce) {}

    void SetUp() override {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("game02");
        engine::DataPaths::setDataDir(dataDir);
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Random::seed(20240202);

        startWorld(profile);
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        ASSERT_NE(Tamsel::Quillo14::GameManager::Instance(), nullptr);
        if (openAtOnce_) openGame();
    }

    // The manager finds a game scene that is already open and starts it on its first frame.
    void openGame() {
        world->loadScene(gameName);
        world->step();
        game = world->findObjectOfType<Game02>();
        ASSERT_NE(game, nullptr);
        step(2);
    }

    void TearDown() override { endWorld(dataDir); }

    std::string storedKey() const { return gameName + "TargetPointIndex"; }
    int storedIndex() const { return engine::PrefsStore::shared().getInt(storedKey(), -1); }
    // The board copy in use ("Game0201Board2"...), empty when none.
    std::string boardShown() const {
        for (const auto& c : game->targetsT->children())
            if (!c->destroyRequested()) return c->name();
        return {};
    }

    std::vector<Draggable*> pieces() const {
        std::vector<Draggable*> out;
        for (const auto& c : game->primitivesT->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
        return out;
    }
    std::vector<ShapeSnapTarget*> targets() const {
        std::vector<ShapeSnapTarget*> out;
        for (const auto& t : game->shapeSnapTargets)
            if (t) out.push_back(t.get());
        return out;
    }
    Draggable* pieceOf(const std::string& type) const {
        for (Draggable* d : pieces())
            if (d->type == type) return d;
        return nullptr;
    }
    // The target of this type that no piece rests on, or null.
    ShapeSnapTarget* freeTargetOf(const std::string& type) const {
        for (ShapeSnapTarget* t : targets()) {
            if (t->type != type) continue;
            bool taken = false;
            for (Draggable* d : pieces())
                taken = taken || (d->correct &&
                                  d->transform().position().xy() == t->transform().position().xy());
            if (!taken) return t;
        }
        return nullptr;
    }
    static engine::Vec2 at(const engine::Component* c) { return c->transform().position().xy(); }
    static int orderOf(const Draggable* d) {
        return d->gameObject().getComponent<engine::SortingGroup>()->sortingOrder();
    }
    static float cutoffOf(const Draggable* d) {
        return d->gameObject().getComponent<FigAnimation>()->mask->alphaCutoff();
    }

    // The finger takes the piece at its centre, carries it so that the piece comes to rest at
    // `pieceTo` (the finger stays the lift below), wiggles so it catches up, and lets go.
    void drag(const Draggable* piece, engine::Vec2 pieceTo, bool release = true) {
        const engine::Vec2 from = at(piece);
        const engine::Vec2 finger{pieceTo.x, pieceTo.y - Draggable::liftY};
        press(screenOf(from), screenOf(finger), 24, release);
    }

    // The mask's cutoff on each of the next frames.
    std::vector<float> cutoffs(const Draggable* piece, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            out.push_back(cutoffOf(piece));
            step();
        }
        return out;
    }

    float retryAlpha() const {
        return game->retryInfo->getComponent<engine::ui::CanvasGroup>()->alpha();
    }

    using FigAnimation = ::FigAnimation;
    std::string gameName;
    std::filesystem::path dataDir;
    Game02* game = nullptr;

private:
    bool openAtOnce_;
};

class Game0201World : public Game02World {
protected:
    Game0201World() : Game02World("Game0201") {}
};
class Game0202World : public Game02World {
protected:
    Game0202World() : Game02World("Game0202") {}
};
// The game is opened by the test, after it has put stored values in place.
class Game0201Unopened : public Game02World {
protected:
    Game0201Unopened() : Game02World("Game0201", false) {}
};
