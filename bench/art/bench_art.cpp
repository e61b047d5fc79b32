// Painting the app's art: the title's pictures (what the first title frame waits for), one game
// picture on 1 to 8 threads, the main scene's art, big fills by paint, and the reward mark's frames
// as they are painted while it plays.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/ui/RewardArt.h"
#include "engine/audio/FrameClip.h"

namespace art = Tamsel::Quillo14::art;
using Tamsel::Quillo14::RewardArt;

namespace {

const char* const kGames[] = {"Game0101", "Game0102", "Game0201",
                              "Game0202", "Game0301", "Game0401"};

// Every picture the title scene shows (nothing else holds them, so each round paints anew).
void BM_TitleArt(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<art::SpritePtr> held{art::Sky(),
                                         art::Hills(),
                                         art::Sun(),
                                         art::Cloud(),
                                         art::Mascot(),
                                         art::TitleLogo(true),
                                         art::StartButton(true),
                                         art::SelectHeader(true),
                                         art::BackButton()};
        for (const char* g : kGames) held.push_back(art::GameButton(g));
        benchmark::DoNotOptimize(held.data());
    }
}
BENCHMARK(BM_TitleArt)->Unit(benchmark::kMillisecond)->UseRealTime();

// One picture of the start-up alone, by index into this table.
const std::pair<const char*, art::SpritePtr (*)()> kStartupPictures[] = {
    {"Curtain", art::Curtain},
    {"CurtainDots", art::CurtainDots},
    {"Sky", art::Sky},
    {"Hills", art::Hills},
    {"Sun", art::Sun},
    {"Cloud", art::Cloud},
    {"Mascot", art::Mascot},
    {"TitleLogo", [] { return art::TitleLogo(true); }},
    {"StartButton", [] { return art::StartButton(true); }},
    {"SelectHeader", [] { return art::SelectHeader(true); }},
    {"BackButton", art::BackButton},
    {"GameButton", [] { return art::GameButton("Game0102"); }},
    {"LoadingPieces", [] { return art::LoadingPieces(true).front(); }},
};

void BM_StartupPicture(benchmark::State& state) {
    const auto& [name, make] = kStartupPictures[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) {
        art::SpritePtr sprite = make();
        benchmark::DoNotOptimize(sprite.get());
    }
}
BENCHMARK(BM_StartupPicture)
    ->DenseRange(0, std::size(kStartupPictures) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the main scene paints before the title: the curtain, its dots and the loading label.
void BM_MainSceneArt(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<art::SpritePtr> held{art::Curtain(), art::CurtainDots()};
        for (auto& piece : art::LoadingPieces(true)) held.push_back(piece);
        benchmark::DoNotOptimize(held.data());
    }
}
BENCHMARK(BM_MainSceneArt)->Unit(benchmark::kMillisecond)->UseRealTime();

// Big fills on one thread by paint: 0 solid, 1 vertical gradient (both read once a row), 2 the
// same gradient behind a plain function (called at every pixel).
void BM_FillPaint(benchmark::State& state) {
    const art::Paint gradient = art::vertical(art::hex(0x7FD6FF), art::hex(0xFFF4D6), 0, 1000);
    const art::Paint paints[] = {art::solid(art::hex(0x9BE36B)), gradient,
                                 [gradient](float x, float y) { return gradient(x, y); }};
    const art::Paint& paint = paints[state.range(0)];
    for (auto _ : state) {
        art::Painter p(1000, 1000);
        p.fill(art::ellipse(500, 600, 520, 420), paint);
        p.fill(art::roundRect(100, 100, 800, 300, 80), paint);
        engine::Image img = p.image(1);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_FillPaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GamePictureThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        art::Painter p(800, 800);
        art::drawGamePicture(p, "Game0102", 0, 0, 800);
        engine::Image img = p.image(threads);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_GamePictureThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame of the mark a round, in playing order (the clip carries the pen from frame to frame).
void BM_HanamaruFrameOnDemand(benchmark::State& state) {
    auto clip = RewardArt::HanamaruClip();
    clip->decode();
    int i = 0;
    for (auto _ : state) {
        const engine::Image& f = clip->frame(i);
        benchmark::DoNotOptimize(f.data());
        i = (i + 1) % RewardArt::kMarkFrames;
    }
}
BENCHMARK(BM_HanamaruFrameOnDemand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
