// One frame of the grid-filling game with all its chips on the field: the hundred chips just
// popped up over the rug while a finger drags one of them round and round (the frame's update:
// hooks, input, routines, tweens, without drawing), and, separately, the software render at the
// album's 594 × 1056 of that field and of a full board.
//
// Every iteration is one frame, timed on its own; the counters give the median and the 99th
// percentile of those frames in milliseconds.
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
#include "app/games/Game0102.h"
#include "app/games/GridSnapTarget.h"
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

struct GridWorld : bench::BenchGameWorld {
    GridWorld(int width, int height, bool fullBoard)
        : bench::BenchGameWorld("game0102", width, height) {
        engine::PrefsStore::shared().setString(GameManager::prefKeyTutorialGame0102,
                                               GameManager::Instance()->GetTodayStr());
        world->loadScene("Game0102");
        world->step();
        game = world->findObjectOfType<Game0102>();
        world->advance(1.5f);  // the chips pop up

        if (fullBoard) {
            // Every chip into its own cell, as a hundred drops would leave them.
            engine::PointerEventData e;
            const engine::Rect b = game->gridSnapTarget->areaRect;
            std::vector<Draggable*> chips;
            for (const auto& c : game->freeArea->children())
                chips.push_back(c->getComponent<Draggable>());
            for (size_t i = 0; i < chips.size(); ++i) {
                game->DraggableBeginDragCallBack(*chips[i], e);
                chips[i]->transform().setPosition(
                    {b.x + b.width * (static_cast<float>(i % 10) + 0.5f) / 10,
                     b.y + b.height * (static_cast<float>(i / 10) + 0.5f) / 10, 0});
                game->DraggableEndDragCallBack(*chips[i], e);
            }
            world->advance(0.5f);
        }
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = GameManager::Instance()->mainCamera->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }

    Game0102* game = nullptr;
};

using q14bench::Report;
using q14bench::TimeFrames;

void BM_Game0102Update(benchmark::State& state) {
    GridWorld g(1080, 1920, false);
    if (g.game->LooseChipCount() != 100) state.SkipWithError("the chips did not pop up");
    // A finger on the chip on top of the heap, then circling over the rug and the board's
    // lower part: a drag event every frame.
    Draggable* top = nullptr;
    for (const auto& c : g.game->freeArea->children()) top = c->getComponent<Draggable>();
    const engine::Vec2 start = top->transform().position().xy();
    g.events->down(0, g.screenOf(start), engine::PointerButton::Touch);
    g.world->step();
    int n = 0;
    TimeFrames(state, [&] {
        const float a = static_cast<float>(++n) * 0.05f;
        g.events->move(0, g.screenOf({2.5f * std::cos(a), -3.f + 2.f * std::sin(a)}));
        g.world->step();
    });
}
BENCHMARK(BM_Game0102Update)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Game0102Render594x1056(benchmark::State& state, bool fullBoard) {
    GridWorld g(594, 1056, fullBoard);
    TimeFrames(state, [&] { g.render->drawFrame(); });
}
BENCHMARK_CAPTURE(BM_Game0102Render594x1056, ChipsOnTheRug, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Game0102Render594x1056, FullBoard, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A whole frame on the phone's 1080 × 2400 screen with a chip dragged around (update and the
// draw of what changed), and the same screen with nothing moving.
void BM_Game0102FramePhone(benchmark::State& state) {
    GridWorld g(1080, 2400, false);
    const bool changing = state.range(0) != 0;
    Draggable* top = nullptr;
    for (const auto& c : g.game->freeArea->children()) top = c->getComponent<Draggable>();
    const engine::Vec2 start = top->transform().position().xy();
    if (changing) g.events->down(0, g.screenOf(start), engine::PointerButton::Touch);
    g.world->step();
    g.render->drawFrame();
    int n = 0;
    TimeFrames(state, [&] {
        const float a = static_cast<float>(++n) * 0.05f;
        if (changing) g.events->move(0, g.screenOf({2.5f * std::cos(a), -3.f + 2.f * std::sin(a)}));
        g.world->step();
        g.render->drawFrame();
    });
    state.SetLabel(changing ? "changing" : "still");
}
BENCHMARK(BM_Game0102FramePhone)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
