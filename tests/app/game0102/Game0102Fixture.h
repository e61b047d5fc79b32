#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0102.h"
#include "app/games/Game0102Scene.h"
#include "app/games/GridSnapTarget.h"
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
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/GameWorldTest.h"

// The app's main scene with the grid-filling game loaded beside it, headless on the virtual
// clock, a temporary data folder and a fixed random seed; the tutorial already seen today unless
// a test says otherwise. The child's finger is injected into the event system in screen pixels
// (origin bottom-left).
class Game0102World : public GameWorldTest {
protected:
    using Game0102 = Tamsel::Quillo14::Game0102;
    using Draggable = Tamsel::Quillo14::Draggable;
    using Grid = Tamsel::Quillo14::GridSnapTarget;
    using GameManager = Tamsel::Quillo14::GameManager;

    // One pixel of the 100-per-unit design, in world units.
    static constexpr float kPixel = 0.01f;

    virtual bool tutorialSeen() const { return true; }

    void SetUp() override {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("game0102");
        engine::DataPaths::setDataDir(dataDir);
        GameManager::testMode = true;
        engine::Random::seed(20240102);

        startWorld(profile);

        // The manager finds a game scene that is already open and starts it on its first frame.
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        ASSERT_NE(GameManager::Instance(), nullptr);
        if (tutorialSeen())
            engine::PrefsStore::shared().setString(GameManager::prefKeyTutorialGame0102,
                                                   GameManager::Instance()->GetTodayStr());
        world->loadScene("Game0102");
        world->step();
        game = world->findObjectOfType<Game0102>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->gridSnapTarget.get(), nullptr);
        board = game->gridSnapTarget->areaRect;
    }

    void TearDown() override { endWorld(dataDir); }

    // The refill's second of waiting, and the chips' pop.
    void waitForChips() { advance(1.4); }

    Grid& grid() const { return *game->gridSnapTarget; }
    // Worked out as the board does, to the last bit.
    engine::Vec2 cellCentre(int column, int row) const {
        const float w = board.width / Grid::gridX, h = board.height / Grid::gridY;
        return {board.x + w * column + w * 0.5f, board.y + h * row + h * 0.5f};
    }

    static std::vector<Draggable*> chipsUnder(const engine::GameObject* area) {
        std::vector<Draggable*> out;
        for (const auto& c : area->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
        return out;
    }
    std::vector<Draggable*> loose() const { return chipsUnder(game->freeArea.get()); }
    std::vector<Draggable*> placed() const { return chipsUnder(game->gridArea.get()); }
    std::vector<Draggable*> allChips() const {
        std::vector<Draggable*> all = loose();
        for (Draggable* d : placed()) all.push_back(d);
        return all;
    }
    static int orderOf(const Draggable* d) {
        return d->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder();
    }
    // The loose chip drawn above every other, so a finger on its centre takes it.
    Draggable* topChip() const {
        Draggable* top = nullptr;
        for (Draggable* d : loose())
            if (!top || orderOf(d) > orderOf(top)) top = d;
        return top;
    }
    engine::Vec2 at(const Draggable* d) const { return d->transform().position().xy(); }
    float scaleOf(const Draggable* d) const { return d->transform().localScale().x; }
    int occupiedCells() const {
        int n = 0;
        for (int c = 0; c < Grid::gridX; ++c)
            for (int r = 0; r < Grid::gridY; ++r) n += grid().Occupant(c, r) ? 1 : 0;
        return n;
    }
    // Once drops have settled: every chip in a cell is held by exactly that cell, and a chip
    // is in a cell exactly when it sits under GridArea at the cell's centre.
    void expectBoardConsistent() const {
        for (Draggable* d : allChips()) {
            int cells = 0;
            for (int c = 0; c < Grid::gridX; ++c)
                for (int r = 0; r < Grid::gridY; ++r)
                    if (grid().Occupant(c, r) == d) {
                        ++cells;
                        EXPECT_NEAR(at(d).x, cellCentre(c, r).x, 1e-3f);
                        EXPECT_NEAR(at(d).y, cellCentre(c, r).y, 1e-3f);
                    }
            EXPECT_LE(cells, 1);
            EXPECT_EQ(cells == 1, d->gameObject().parent() == game->gridArea.get());
        }
    }

    // A drop handed to the game exactly where a test puts the chip: begin drag, the chip at
    // `to`, end drag (as the piece reports them).
    void dropAt(Draggable& chip, engine::Vec2 to) {
        engine::PointerEventData e;
        game->DraggableBeginDragCallBack(chip, e);
        chip.transform().setPosition({to.x, to.y, 0});
        game->DraggableEndDragCallBack(chip, e);
    }
    // Finger down on `from`, a drag toward where the chip should end up (the finger stays the
    // lift below it), a few wiggles so the chip catches up, and up. Steps frames throughout.
    void drag(engine::Vec2 from, engine::Vec2 chipTo, bool release = true, int finger = 0) {
        const engine::Vec2 a = screenOf(from),
                           b = screenOf({chipTo.x, chipTo.y - Draggable::liftY});
        events->down(finger, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 8; ++i) {
            events->move(finger, a + (b - a) * (static_cast<float>(i) / 8));
            step();
        }
        for (int i = 0; i < 16; ++i) {
            events->move(finger, b + engine::Vec2{i % 2 ? 1.f : 0.f, 0});
            step();
        }
        if (release) {
            events->up(finger, b);
            step();
        }
    }
    void release(engine::Vec2 chipAt, int finger = 0) {
        events->up(finger, screenOf({chipAt.x, chipAt.y - Draggable::liftY}));
        step();
    }

    std::filesystem::path dataDir;
    Game0102* game = nullptr;
    engine::Rect board;
};
