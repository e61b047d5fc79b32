// The damage-driven frame path over a run of the app: the title, the box game with chips
// falling, the well-done clip and back to the title. Every frame drawn by rows must be byte for
// byte the frame its draws give on every row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/GameController.h"
#include "app/core/GameManager.h"
#include "app/core/TitleController.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "app/scenes/Scenes.h"
#include "app/ui/UguiCanvas.h"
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

using namespace Tamsel::Quillo14;

namespace {

// A quarter-size phone keeps the check (every frame drawn twice) quick under the sanitizers.
engine::DeviceProfile smallPhone() {
    engine::DeviceProfile p = *engine::DeviceProfile::preset("phone-16x9");
    p.screenWidth = 360;
    p.screenHeight = 640;
    p.safeArea = {0, 0, 360, 640};
    p.density = 0.875f;
    p.systemLanguage = "English";
    return p;
}

struct FrameCounts {
    int frames = 0, unchanged = 0, partial = 0, whole = 0;
};

class DamageFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const engine::DeviceProfile profile = smallPhone();
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        dataDir = std::filesystem::temp_directory_path() /
                  ("q14-damage-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataPaths::setDataDir(dataDir);
        GameManager::testMode = true;
        engine::Random::seed(20240101);
        world = std::make_unique<engine::World>();
        auto systems = engine::installEngineSystems(*world, profile);
        render = systems.render;
        events = systems.events;
        render->setDamageCheck(true);
        RegisterScenes(*world);
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::setDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::PrefsStore::install(nullptr);
    }

    void step() {
        world->step();
        const auto& d = render->lastDamage();
        ++counts.frames;
        if (d.empty())
            ++counts.unchanged;
        else if (d.size() == 1 && d[0].y0 == 0 && d[0].y1 == render->screenHeight())
            ++counts.whole;
        else
            ++counts.partial;
    }
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) step();
    }
    template <class F>
    bool runUntil(F&& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
            if (done()) return true;
            step();
        }
        return done();
    }
    template <class T>
    T* controllerIn(const std::string& scene, const std::string& root) const {
        engine::Scene* s = world->sceneByName(scene);
        engine::GameObject* g = s ? s->findRoot(root) : nullptr;
        return g ? g->getComponent<T>() : nullptr;
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = GameManager::Instance()->mainCamera->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // A finger takes the chip at `from` and drops it high over the box.
    void dropIntoBox(engine::Vec2 from) {
        const engine::Vec2 a = screenOf(from), b = screenOf({0.f, 4.5f - Draggable::liftY});
        events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 12; ++i) {
            events->move(0, a + (b - a) * (static_cast<float>(i) / 12));
            step();
        }
        events->up(0, b);
        step();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
    FrameCounts counts;
};

TEST_F(DamageFlow, EveryFrameDrawnByRowsIsTheWholeFrame) {
    world->loadScene(kMainSceneName);
    step();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    engine::PrefsStore::shared().setString(GameManager::prefKeyTutorialGame0101, gm->GetTodayStr());

    // The title, still once its opening has played.
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = controllerIn<TitleController>("Title", "TitleController");
            return t && t->canvasTitle->IsShown();
        },
        10));
    advance(1.5);
    const int titleStill = counts.unchanged;
    EXPECT_GT(titleStill, 30);

    // Into the box game; chips dropped into the box fall and tumble.
    controllerIn<TitleController>("Title", "TitleController")->ActionSelectGame("Game0101");
    Game0101* game = nullptr;
    ASSERT_TRUE(runUntil(
        [&] { return (game = controllerIn<Game0101>("Game0101", "GameController")) != nullptr; },
        4));
    advance(1.5);
    const FrameCounts beforeDrops = counts;
    for (int n = 0; n < 6; ++n) {
        Draggable* chip = nullptr;
        for (const auto& c : game->freeArea->children())
            if (auto* d = c->getComponent<Draggable>();
                d && !c->destroyRequested() &&
                !game->boxRect.contains(d->transform().position().xy()))
                chip = d;
        ASSERT_NE(chip, nullptr);
        dropIntoBox(chip->transform().position().xy());
        advance(0.3);
    }
    advance(1.5);
    // Falling chips change part of the screen, not all of it.
    EXPECT_GT(counts.partial - beforeDrops.partial, 60);

    // The well-done clip, then back to the title.
    game->playTime = 31;
    game->ActionEndGame();
    advance(4);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = controllerIn<TitleController>("Title", "TitleController");
            return t && t->canvasGameSelect->IsShown();
        },
        8));
    advance(1);

    EXPECT_EQ(render->damageCheckFailures(), 0u);
    // Captures for the album draw frames too.
    EXPECT_GE(render->damageChecks(), static_cast<uint64_t>(counts.unchanged + counts.partial));
    std::printf("frames %d: unchanged %d, partial %d, whole %d\n", counts.frames, counts.unchanged,
                counts.partial, counts.whole);
    EXPECT_GT(counts.partial, 100);
    EXPECT_GE(render->unchangedFrames(), static_cast<uint64_t>(counts.unchanged));
}

}  // namespace
