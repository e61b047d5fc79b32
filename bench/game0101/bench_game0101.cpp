// One frame of the box-filling game while forty ghosts fall and pile up in the box: the frame's
// update (hooks, routines, chips following their ghosts), physics and tweens without drawing,
// and, separately, the software render of that screen at the album's 594 × 1056.
//
// Every iteration is one frame, timed on its own; the counters give the median and the 99th
// percentile of those frames in milliseconds. Every 60 frames (untimed) the ghosts are lifted
// back up, so the box is always busy with falling, colliding balls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "app/games/Game0101Scene.h"
#include "app/scenes/Scenes.h"
#include "bench/support/FrameTimes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Tamsel::Quillo14;

constexpr int kLiftEvery = 60;

// Builds the running game with its box already full. It sets process-wide state (device profile,
// prefs store, data directory, test mode), and its data directory is named from the process id
// alone, so two of these must not be alive at once: the first to go would delete the other's
// files.
struct GameWorld {
    GameWorld(int width, int height) {
        engine::DeviceProfile profile = *engine::DeviceProfile::preset("phone-16x9");
        profile.screenWidth = width;
        profile.screenHeight = height;
        profile.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        dataDir = std::filesystem::temp_directory_path() /
                  ("q14-bench-game0101-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::DataPaths::setDataDir(dataDir);
        GameManager::testMode = false;

        world = std::make_unique<engine::World>();
        render = world->addSystem<engine::RenderSystem>(
            *world, std::make_unique<engine::HeadlessDisplay>(width, height));
        render->setSkipUnseenFrames(true);
        auto* events = world->addSystem<engine::EventSystem>(*world);
        events->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        world->addSystem<engine::Physics2D>();
        world->addSystem<engine::Physics3D>();
        world->addSystem<engine::TweenManager>(world.get());
        world->addSystem<engine::ui::UiSystem>(*world);
        world->addSystem<engine::AudioSystem>(engine::AudioOutput::Null);
        RegisterScenes(*world);
        world->registerScene("Game0101", BuildGame0101Scene);
        world->loadScene(kMainSceneName);
        // Written before the game scene loads, so that the scene finds today's date under the
        // tutorial key from its first frame.
        engine::PrefsStore::shared().setString(GameManager::prefKeyTutorialGame0101,
                                               GameManager::Instance()->GetTodayStr());
        world->loadScene("Game0101");
        world->step();
        game = world->findObjectOfType<Game0101>();
        world->advance(0.5f);

        // Every chip into the box, as if forty drops had just happened.
        engine::PointerEventData e;
        // The pointers are collected first, so a drop that moves a chip to another parent cannot
        // disturb the walk over children().
        std::vector<Draggable*> chips;
        for (const auto& c : game->freeArea->children())
            chips.push_back(c->getComponent<Draggable>());
        for (size_t i = 0; i < chips.size(); ++i) {
            // The position changes between the two callbacks so that the end of the drag sees the
            // chip where it is dropped, not where it started.
            game->DraggableBeginDragCallBack(*chips[i], e);
            chips[i]->transform().setPosition(liftPoint(i));
            game->DraggableEndDragCallBack(*chips[i], e);
        }
        world->advance(0.3f);
    }
    // The world goes first, while the data directory and prefs it was running with are still in
    // place. The error_code form of remove_all does not throw over a file it can't delete, which
    // matters in a destructor.
    ~GameWorld() {
        world.reset();
        engine::DataPaths::setDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::PrefsStore::install(nullptr);
    }

    // Rows of nine, 0.9 apart and centred on x = 0, stacked upward 0.95 apart. For i = 39 the
    // column is 3 and the row 4, giving x = -0.9 and y = 6.0.
    static engine::Vec3 liftPoint(size_t i) {
        return {-3.6f + 0.9f * static_cast<float>(i % 9), 2.2f + 0.95f * static_cast<float>(i / 9),
                0};
    }
    // Back up into the air, at rest, to fall again.
    void liftGhosts() {
        size_t i = 0;
        for (const auto& g : game->ghostT->children()) {
            engine::Vec3 p = liftPoint(i++);
            // liftPoint gives z = 0, which is used for the chips; the ghosts have their own depth,
            // so only x and y are taken from it.
            g->transform().setPosition({p.x, p.y, Game0101::ghostDepth});
            if (auto* body = g->getComponent<engine::Rigidbody3D>()) {
                // A ghost may still carry the speed of its last fall, or may have settled and gone
                // to sleep, so it is stopped and then woken.
                body->setVelocity({0, 0, 0});
                body->wakeUp();
            }
        }
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    // Borrowed from the world, as is game; both dangle once world is reset.
    engine::RenderSystem* render = nullptr;
    Game0101* game = nullptr;
};

using q14bench::Report;

template <class Frame>
void TimeFrames(benchmark::State& state, GameWorld& g, Frame frame, bool lift = true) {
    std::vector<double> ms;
    ms.reserve(20000);
    int n = 0;
    for (auto _ : state) {
        if (lift && ++n % kLiftEvery == 0) g.liftGhosts();
        auto t0 = std::chrono::steady_clock::now();
        frame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    Report(state, ms);
}

void BM_Game0101Update(benchmark::State& state) {
    GameWorld g(1080, 1920);
    // Skipping before the loop makes it run no iterations, so a partly filled box gives an error
    // instead of a flattering time.
    if (g.game->GhostCount() != Game0101::chipCount) state.SkipWithError("the box is not full");
    TimeFrames(state, g, [&] { g.world->step(); });
    state.counters["bodies"] =
        static_cast<double>(g.world->system<engine::Physics3D>()->bodyCount());
}
BENCHMARK(BM_Game0101Update)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Game0101Render594x1056(benchmark::State& state) {
    GameWorld g(594, 1056);
    // Nothing steps the world between draws, so hooks and physics stay out of this time.
    TimeFrames(state, g, [&] { g.render->drawFrame(); });
}
BENCHMARK(BM_Game0101Render594x1056)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A whole frame on the phone's 1080 × 2400 screen, drawn by what changed: balls falling in
// the box (Changing), or the same screen once everything has come to rest (Still).
void BM_Game0101FramePhone(benchmark::State& state) {
    GameWorld g(1080, 2400);
    const bool still = state.range(0) == 0;
    if (still) g.world->advance(6.f);  // the balls come to rest
    TimeFrames(
        state, g,
        [&] {
            g.world->step();
            g.render->drawFrame();
        },
        !still);
    state.SetLabel(still ? "still" : "changing");
}
BENCHMARK(BM_Game0101FramePhone)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
