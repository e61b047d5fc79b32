// One frame of the clothes-peg game while the child drags a peg about: the frame's update (the
// pointer move reaching the peg, hooks, physics, tweens) without drawing, and, separately, the
// software render of that screen, the peg held open, at the album's 594 × 1056.
//
// Every iteration is one frame, timed on its own; the counters give the median and the 99th
// percentile of those frames in milliseconds. Three pegs are already clipped on; the finger
// sweeps the held peg up and down the clip zone and back toward the tray.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0401.h"
#include "app/scenes/Scenes.h"
#include "bench/support/BenchGameWorld.h"
#include "bench/support/FrameTimes.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"

namespace {

using namespace Tamsel::Quillo14;

struct GameWorld : bench::BenchGameWorld {
    GameWorld(int width, int height) : bench::BenchGameWorld("game0401", width, height) {
        engine::PrefsStore::shared().setString(GameManager::prefKeyTutorialGame0401,
                                               GameManager::Instance()->GetTodayStr());
        world->loadScene("Game0401");
        world->step();
        game = world->findObjectOfType<Game0401>();
        world->step();
        world->step();

        // Three pegs clipped on, as a play under way has them.
        engine::PointerEventData e;
        std::vector<Draggable*> pegs;
        for (const auto& c : game->clipsT->children()) pegs.push_back(c->getComponent<Draggable>());
        for (size_t i = 0; i < 3; ++i) {
            game->DraggableBeginDragCallBack(*pegs[i], e);
            pegs[i]->transform().setPosition({0.5f, Game0401::RowY(static_cast<int>(i)), 0});
            game->DraggableEndDragCallBack(*pegs[i], e);
        }
        // The finger takes the sixth peg by its body and starts to drag it.
        held = pegs[5];
        const engine::Vec3 p = held->transform().position();
        grab = {p.x - 0.7f, p.y};
        events->down(0, screenOf(grab), engine::PointerButton::Touch);
        world->step();
        for (int i = 1; i <= 6; ++i) {
            events->move(0, screenOf(grab + engine::Vec2{-0.4f * static_cast<float>(i), 0}));
            world->step();
        }
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = GameManager::Instance()->mainCamera->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // Frame n's finger: sweeping between the tray and the cards, up and down a few rows.
    engine::Vec2 finger(int n) const {
        const float t = static_cast<float>(n) * 0.05f;
        return {0.8f + 2.2f * std::sin(t), grab.y + 2.5f * std::sin(t * 0.37f)};
    }

    Game0401* game = nullptr;
    Draggable* held = nullptr;
    engine::Vec2 grab;
};

using q14bench::Report;

// `between` runs untimed before each timed `frame`.
template <class Between, class Frame>
void TimeFrames(benchmark::State& state, Between between, Frame frame) {
    std::vector<double> ms;
    ms.reserve(20000);
    int n = 0;
    for (auto _ : state) {
        between(n);
        auto t0 = std::chrono::steady_clock::now();
        frame(n++);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    Report(state, ms);
}

bool HeldOpen(const GameWorld& g) {
    const auto* b = g.held->gameObject().find("clip_b");
    return g.game->isDrag && b && b->activeSelf();
}

void BM_Game0401DragUpdate(benchmark::State& state) {
    GameWorld g(1080, 1920);
    if (!HeldOpen(g)) state.SkipWithError("no peg is held open");
    TimeFrames(
        state, [&](int n) { g.events->move(0, g.screenOf(g.finger(n))); },
        [&](int) { g.world->step(); });
    if (!HeldOpen(g)) state.SkipWithError("the peg was let go");
}
BENCHMARK(BM_Game0401DragUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Game0401DragRender594x1056(benchmark::State& state) {
    GameWorld g(594, 1056);
    if (!HeldOpen(g)) state.SkipWithError("no peg is held open");
    // Between timed frames the peg moves on (untimed), so every frame draws it somewhere new.
    TimeFrames(
        state,
        [&](int n) {
            g.events->move(0, g.screenOf(g.finger(n)));
            g.world->step();
        },
        [&](int) { g.render->drawFrame(); });
    if (!HeldOpen(g)) state.SkipWithError("the peg was let go");
}
BENCHMARK(BM_Game0401DragRender594x1056)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// A whole frame on the phone's 1080 × 2400 screen with the peg dragged (update and the draw of
// what changed).
void BM_Game0401DragFramePhone(benchmark::State& state) {
    GameWorld g(1080, 2400);
    if (!HeldOpen(g)) state.SkipWithError("no peg is held open");
    TimeFrames(
        state, [&](int n) { g.events->move(0, g.screenOf(g.finger(n))); },
        [&](int) {
            g.world->step();
            g.render->drawFrame();
        });
    if (!HeldOpen(g)) state.SkipWithError("the peg was let go");
}
BENCHMARK(BM_Game0401DragFramePhone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
