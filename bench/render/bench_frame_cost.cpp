// What a frame costs by what changed in it: nothing (a still screen), or one 300 × 300 pixel
// sprite bobbing over the Game0101 screen, on the phone's 1080 × 2400 screen. The last
// argument switches damage tracking (0: every row of every frame, as before it).
#include <benchmark/benchmark.h>

#include <cmath>

#include "GameFrameScene.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Bobbing : bench::GameFrameScene {
    Bobbing() : GameFrameScene(1080, 2400) {
        auto* o = world.createObject("Bob");
        sprite = o->addComponent<engine::SpriteRenderer>();
        // 300 screen pixels: 9.6 units span 1200 pixels at this height, 125 pixels per unit.
        sprite->setSprite(engine::Sprite::create(bench::chipTexture(1), 100.f));
        sprite->setSize({2.4f, 2.4f});
        sprite->setSortingOrder(5);
        render->drawFrame();
    }
    void bob(int frame) {
        sprite->transform().setLocalPosition({1.f, 0.5f * std::sin(frame * 0.1f), 0});
    }
    engine::SpriteRenderer* sprite = nullptr;
};

void BM_StillFrame(benchmark::State& state) {
    Bobbing scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setDamageTracking(state.range(1) != 0);
    scene.render->drawFrame();
    for (auto _ : state) {
        scene.render->render(scene.world);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_StillFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BobbingSprite(benchmark::State& state) {
    Bobbing scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setDamageTracking(state.range(1) != 0);
    int frame = 0;
    for (auto _ : state) {
        scene.bob(++frame);
        scene.render->render(scene.world);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_BobbingSprite)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
