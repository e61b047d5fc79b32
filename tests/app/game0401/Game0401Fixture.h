#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0401.h"
#include "app/games/Game0401Scene.h"
#include "app/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/GameWorldTest.h"

// The app's main scene with the clothes-peg game loaded beside it, headless on the virtual clock,
// the tutorial already seen today, a temporary data folder and a fixed random seed. The child's
// finger is injected into the event system in screen pixels (origin bottom-left).
class Game0401World : public GameWorldTest {
protected:
    using Game0401 = Tamsel::Quillo14::Game0401;
    using Draggable = Tamsel::Quillo14::Draggable;
    static constexpr const char* kColorKey = "Game0401ColorIndex";

    void SetUp() override {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("game0401");
        engine::DataPaths::setDataDir(dataDir);
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Random::seed(20240401);

        startWorld(profile);

        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        auto* gm = Tamsel::Quillo14::GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        engine::PrefsStore::shared().setString(
            Tamsel::Quillo14::GameManager::prefKeyTutorialGame0401, gm->GetTodayStr());
        world->loadScene("Game0401");
        world->step();
        game = world->findObjectOfType<Game0401>();
        ASSERT_NE(game, nullptr);
        step(2);
    }

    void TearDown() override { endWorld(dataDir); }

    static std::vector<Draggable*> piecesOf(engine::GameObject* parent) {
        std::vector<Draggable*> out;
        if (parent)
            for (const auto& c : parent->children())
                if (!c->destroyRequested())
                    if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
        return out;
    }
    std::vector<Draggable*> pegs() const { return piecesOf(game->clipsT.get()); }
    std::vector<Draggable*> cards() const { return piecesOf(game->colorChipsT.get()); }

    static engine::Vec2 at(const Draggable* d) { return d->transform().position().xy(); }
    // A point on the peg's body a finger takes it by: left of its origin, on its middle line.
    static engine::Vec2 grip(const Draggable* peg) { return at(peg) + engine::Vec2{-0.7f, 0}; }
    static bool open(const Draggable* peg) {
        const auto* a = peg->gameObject().find("clip_a");
        const auto* b = peg->gameObject().find("clip_b");
        EXPECT_TRUE(a && b);
        EXPECT_NE(a && a->activeSelf(), b && b->activeSelf()) << "exactly one look shows";
        return b && b->activeSelf();
    }

    // The finger down on `from`, along to `to` (world points) with a few wiggles so the peg
    // catches up, and up unless `release` is false. Steps frames throughout.
    void drag(engine::Vec2 from, engine::Vec2 to, bool release = true) {
        const engine::Vec2 a = screenOf(from), b = screenOf(to);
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
        if (release) up(to);
    }
    void up(engine::Vec2 where) {
        events->up(0, screenOf(where));
        step();
    }
    // Clips a peg on beside the card of its row, as a child drags it left.
    void clip(Draggable* peg, float x = 0.5f) {
        const engine::Vec2 g = grip(peg);
        drag(g, {x - 0.7f, g.y});
    }

    std::filesystem::path dataDir;
    Game0401* game = nullptr;
};
