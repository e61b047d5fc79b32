// One frame of each shape-matching game while the child drags a piece (its shadows shown): the
// frame's update (input, hooks, routines, tweens) without drawing, and, separately, the software
// render of that screen at the album's 594 × 1056.
//
// Every iteration is one frame, timed on its own; the counters give the median and the 99th
// percentile of those frames in milliseconds. The finger moves on every frame, back and forth
// over the board, so the piece keeps following it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/FigAnimation.h"
#include "app/games/Game02.h"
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
    GameWorld(const std::string& name, int width, int height)
        : bench::BenchGameWorld("game02", width, height), screenHeight(static_cast<float>(height)) {
        world->loadScene(name);
        world->step();
        game = world->findObjectOfType<Game02>();
        world->advance(0.5f);

        // The finger takes the first piece and lifts it: its shadows come in.
        for (const auto& c : game->primitivesT->children())
            if (auto* d = c->getComponent<Draggable>()) {
                piece = d;
                break;
            }
        const engine::Vec3 at = piece->transform().position();
        finger = screenOf({at.x, at.y});
        events->down(0, finger, engine::PointerButton::Touch);
        world->step();
        for (int i = 0; i < 20; ++i) moveFinger();
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = GameManager::Instance()->mainCamera->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    bool held() const {
        auto* fig = piece ? piece->gameObject().getComponent<FigAnimation>() : nullptr;
        return fig && fig->mask->alphaCutoff() == 0.f;
    }
    // One frame with the finger a little further along its way up and down the screen.
    void moveFinger() {
        const float span = screenHeight * 0.5f;
        ++n;
        const float t = static_cast<float>(n % 120) / 60.f;
        const float dy = (t < 1 ? t : 2 - t) * span;
        events->move(0, finger + engine::Vec2{0, dy});
        world->step();
    }

    Game02* game = nullptr;
    Draggable* piece = nullptr;
    engine::Vec2 finger;
    float screenHeight;
    int n = 0;
};

using q14bench::Report;
using q14bench::TimeFrames;

void BM_Game02DragUpdate(benchmark::State& state, const std::string& name) {
    GameWorld g(name, 1080, 1920);
    if (!g.held()) state.SkipWithError("the piece is not in hand");
    TimeFrames(state, [&] { g.moveFinger(); });
}
BENCHMARK_CAPTURE(BM_Game02DragUpdate, Game0201, std::string("Game0201"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Game02DragUpdate, Game0202, std::string("Game0202"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The frames' updates run untimed between the timed draws, so every draw shows the piece
// somewhere else.
void BM_Game02DragRender594x1056(benchmark::State& state, const std::string& name) {
    GameWorld g(name, 594, 1056);
    if (!g.held()) state.SkipWithError("the piece is not in hand");
    std::vector<double> ms;
    ms.reserve(20000);
    for (auto _ : state) {
        g.moveFinger();
        auto t0 = std::chrono::steady_clock::now();
        g.render->drawFrame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    Report(state, ms);
}
BENCHMARK_CAPTURE(BM_Game02DragRender594x1056, Game0201, std::string("Game0201"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Game02DragRender594x1056, Game0202, std::string("Game0202"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A whole frame on the phone's 1080 × 2400 screen with the piece dragged (update and the draw
// of what changed).
void BM_Game02DragFramePhone(benchmark::State& state, const std::string& name) {
    GameWorld g(name, 1080, 2400);
    if (!g.held()) state.SkipWithError("the piece is not in hand");
    TimeFrames(state, [&] {
        g.moveFinger();
        g.render->drawFrame();
    });
}
BENCHMARK_CAPTURE(BM_Game02DragFramePhone, Game0201, std::string("Game0201"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Game02DragFramePhone, Game0202, std::string("Game0202"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
