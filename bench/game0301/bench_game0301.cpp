// The sticker picture game: loading and showing one picture (the file read, the PNG decode, the
// texture and sprite), alone and through the game's own load over the web worker; and one frame
// with the fifteen pallet stickers and twenty placed on the picture: the update (hooks,
// routines, tweens; the pallet scrolls now and then) and, separately, the software render of
// that screen at the album's 594 × 1056.
//
// Every iteration is timed on its own; the counters give the median and the 99th percentile in
// milliseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0301.h"
#include "app/games/Game0301Scene.h"
#include "app/scenes/Scenes.h"
#include "bench/support/BenchGameWorld.h"
#include "bench/support/FrameTimes.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/image/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"

namespace {

using namespace Tamsel::Quillo14;

constexpr int kPlaced = 20;
constexpr int kScrollEvery = 30;

struct GameWorld : bench::BenchGameWorld {
    GameWorld(int width, int height) : bench::BenchGameWorld("game0301", width, height) {
        world->loadScene("Game0301");
        world->step();
        game = world->findObjectOfType<Game0301>();
        world->advance(0.2f);
    }
    // Frames until the game's picture load has come back from the web worker.
    bool waitForLoad() {
        for (int i = 0; i < 200000 && game->loadsInFlight() > 0; ++i) {
            world->step();
            std::this_thread::yield();
        }
        return game->loadsInFlight() == 0 && game->pictTexture;
    }

    // Twenty stickers on the picture, placed as the game does at the end of a drag.
    void decorate() {
        engine::PointerEventData e;
        for (int i = 0; i < kPlaced; ++i) {
            engine::GameObject* slot = game->springPoints[static_cast<size_t>(i % 15)].get();
            auto* piece = slot->children().back()->getComponent<Draggable>();
            game->DraggableBeginDragCallBack(*piece, e);
            piece->transform().setPosition({-4.f + 2.f * static_cast<float>(i % 5),
                                            -2.5f + 2.f * static_cast<float>(i / 5), 0});
            game->DraggableEndDragCallBack(*piece, e);
        }
        world->advance(0.3f);
    }

    Game0301* game = nullptr;
};

using q14bench::Report;
using q14bench::TimeFrames;

// The three steps of the load on their own: read the file, decode it, make the texture and the
// sprite at 100 pixels a unit.
void BM_Game0301PictureReadDecodeTexture(benchmark::State& state) {
    const auto path = engine::DataPaths::defaultStreamingAssetsDir() / "game03_pict" / "pict01.png";
    if (!std::filesystem::exists(path)) state.SkipWithError("no picture files in the build");
    TimeFrames(state, [&] {
        std::ifstream f(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
        auto image = engine::PngCodec::decode(bytes);
        auto texture = engine::Texture::fromImage(*image);
        auto sprite = engine::Sprite::create(texture, 100.f);
        benchmark::DoNotOptimize(sprite);
    });
}
BENCHMARK(BM_Game0301PictureReadDecodeTexture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same through the game: a picture chosen, the frames until it shows, back to the selector.
void BM_Game0301LoadImage(benchmark::State& state) {
    GameWorld g(1080, 1920);
    int id = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.game->ActionSelectPicture(id++ % 8 + 1);
        if (!g.waitForLoad()) state.SkipWithError("the picture did not load");
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
        g.game->Delete();
    }
    Report(state, ms);
}
BENCHMARK(BM_Game0301LoadImage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

GameWorld& Decorated(int width, int height, benchmark::State& state,
                     std::unique_ptr<GameWorld>& g) {
    g = std::make_unique<GameWorld>(width, height);
    g->game->ActionSelectPicture(1);
    if (!g->waitForLoad()) state.SkipWithError("the picture did not load");
    g->decorate();
    return *g;
}

// Frame `n` of a run: every kScrollEvery frames the palette scrolls, right and left in turn.
void ScrollNowAndThen(GameWorld& g, int n) {
    if (n % kScrollEvery != 0) return;
    if ((n / kScrollEvery) % 2)
        g.game->ActionPalletRight();
    else
        g.game->ActionPalletLeft();
}

void BM_Game0301Update(benchmark::State& state) {
    std::unique_ptr<GameWorld> holder;
    GameWorld& g = Decorated(1080, 1920, state, holder);
    int n = 0;
    TimeFrames(state, [&] {
        ScrollNowAndThen(g, ++n);
        g.world->step();
    });
    state.counters["placed"] = static_cast<double>(g.game->stickersT->childCount());
}
BENCHMARK(BM_Game0301Update)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Game0301Render594x1056(benchmark::State& state) {
    std::unique_ptr<GameWorld> holder;
    GameWorld& g = Decorated(594, 1056, state, holder);
    TimeFrames(state, [&] { g.render->drawFrame(); });
    state.counters["placed"] = static_cast<double>(g.game->stickersT->childCount());
}
BENCHMARK(BM_Game0301Render594x1056)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A whole frame on the phone's 1080 × 2400 screen of the decorated picture, the palette
// scrolled now and then (update and the draw of what changed).
void BM_Game0301FramePhone(benchmark::State& state) {
    std::unique_ptr<GameWorld> holder;
    GameWorld& g = Decorated(1080, 2400, state, holder);
    int n = 0;
    TimeFrames(state, [&] {
        ScrollNowAndThen(g, ++n);
        g.world->step();
        g.render->drawFrame();
    });
}
BENCHMARK(BM_Game0301FramePhone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
