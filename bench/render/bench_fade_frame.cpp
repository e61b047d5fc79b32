// A fade frame and a dragged chip's frame on the phone's 1080 × 2400 Game0101 screen, with the
// picture of what lies beneath kept (last argument 1) or every changed area drawn through all
// of its draws (0). The first argument is the render threads. BM_FadeFirstFrame: the frame a
// curtain starts to come over the screen, where the picture beneath is made.
// BM_CurtainFadeFrame: the app's transition curtain as a 1080 × 1920 window draws it (its
// 864 × 1920 letterbox): a narrow gradient stretched over the screen and nine tiles of dots,
// faded together; the last argument keeps the sampled pixels of the faded layers (1) or not (0).
// BM_DraggedChipAfterFade drags the chip once the curtain has lifted off the screen with a glow
// beneath it changing meanwhile (the game's start): the picture made during the fade held less than
// the drag leaves still.
#include <benchmark/benchmark.h>

#include <cmath>

#include "GameFrameScene.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Covered : bench::GameFrameScene {
    Covered() : GameFrameScene(1080, 2400) {
        // The curtain: a full-screen sheet on top of everything, fading.
        auto* c = world.createObject("Curtain");
        curtain = c->addComponent<engine::SpriteRenderer>();
        auto sheet = engine::Texture::create(4, 4);
        sheet->fill(engine::Color::white());
        curtain->setSprite(engine::Sprite::create(sheet, 1.f));
        curtain->setSize({30.f, 30.f});
        curtain->setSortingOrder(30000);
        curtain->setColor({1, 1, 1, 0});
        // A chip held by a finger, drawn above the others.
        auto* o = world.createObject("Held");
        chip = o->addComponent<engine::SpriteRenderer>();
        chip->setSprite(engine::Sprite::create(bench::chipTexture(2), 100.f));
        chip->setSize({1.32f, 1.32f});
        chip->setSortingOrder(20000);
        render->drawFrame();
    }
    engine::SpriteRenderer* curtain = nullptr;
    engine::SpriteRenderer* chip = nullptr;
};

// One frame of a slow drag: a few pixels a frame, to and fro across the screen.
void dragStep(Covered& scene, int frame) {
    const float t = static_cast<float>(frame % 600) / 600.f;
    scene.chip->transform().setLocalPosition({-3.f + 6.f * std::fabs(2 * t - 1), 2.f, 0});
    scene.render->render(scene.world);
}

void BM_FadeFrame(benchmark::State& state) {
    Covered scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setKeepBase(state.range(1) != 0);
    int frame = 0;
    for (auto _ : state) {
        // 36 steps of a 0.6 s fade at 60 frames a second, over and over.
        scene.curtain->setColor({1, 1, 1, static_cast<float>(++frame % 36 + 1) / 37.f});
        scene.render->render(scene.world);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_FadeFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The curtain as the app's is: the last thing drawn, over the UI too (a gradient sheet
// stretched over the screen, sampled between its texels).
struct CurtainOnTop : bench::GameFrameScene {
    CurtainOnTop() : GameFrameScene(1080, 2400) {
        sheet = bench::paint(64, 128, [](float, float y) {
            return engine::Color{1.f, 0.85f - y / 512.f, 0.6f, 1};
        });
        render->addPass([this](engine::RenderContext& ctx) {
            if (ctx.camera || alpha <= 0) return;
            ctx.rasterizer.drawTexture(*sheet, {0, 0, 64, 128},
                                       engine::Affine2::scale(ctx.width / 64.f, ctx.height / 128.f),
                                       {1, 1, 1, alpha});
        });
        render->drawFrame();
    }
    std::shared_ptr<engine::Texture> sheet;
    float alpha = 0;
};

void BM_FadeFirstFrame(benchmark::State& state) {
    CurtainOnTop scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setKeepBase(state.range(1) != 0);
    for (auto _ : state) {
        // The screen as it was before the curtain (no picture kept), then its first step.
        state.PauseTiming();
        scene.alpha = 0;
        scene.render->render(scene.world);
        scene.render->setKeepBase(state.range(1) != 0);
        state.ResumeTiming();
        scene.alpha = 1 / 37.f;
        scene.render->render(scene.world);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_FadeFirstFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The curtain of the app's main scene: a 16 × 512 gradient stretched over the screen, then a
// 3 × 3 grid of 600 × 1140 tiles of dots, unstretched at the canvas's scale; all under one
// alpha.
struct Curtain : bench::GameFrameScene {
    Curtain() : GameFrameScene(864, 1920) {
        sheet = bench::paint(16, 512, [](float, float y) {
            return engine::Color{1.f, 0.84f - 0.22f * y / 512.f, 0.42f + 0.35f * y / 512.f, 1};
        });
        dots = bench::paint(600, 1140, [](float x, float y) {
            // A dot every 200 × 190, rows offset by half a step, soft-edged, 70 % alpha.
            const int row = static_cast<int>(y / 190.f);
            const float cx = std::fmod(x + (row % 2) * 100.f, 200.f) - 100.f;
            const float cy = std::fmod(y, 190.f) - 95.f;
            const float a = bench::coverage(std::sqrt(cx * cx + cy * cy) - 34.f);
            return engine::Color{1.f, 0.95f, 0.7f, 0.7f * a};
        });
        render->addPass([this](engine::RenderContext& ctx) {
            if (ctx.camera != uiCamera || alpha <= 0) return;
            const engine::Color tint{1, 1, 1, alpha};
            ctx.rasterizer.drawTexture(*sheet, {0, 0, 16, 512},
                                       engine::Affine2::scale(ctx.width / 16.f, ctx.height / 512.f),
                                       tint);
            const float s = ctx.width / 1080.f;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    ctx.rasterizer.drawTexture(*dots, {0, 0, 600, 1140},
                                               engine::Affine2::translate((-210 + 600 * col) * s,
                                                                          (-240 + 1140 * row) * s) *
                                                   engine::Affine2::scale(s, s),
                                               tint);
        });
        render->drawFrame();
    }
    std::shared_ptr<engine::Texture> sheet, dots;
    float alpha = 0;
};

void BM_CurtainFadeFrame(benchmark::State& state) {
    Curtain scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setKeepSamples(state.range(1) != 0);
    int frame = 0;
    for (auto _ : state) {
        // 18 steps of a 0.3 s fade, over and over.
        scene.alpha = static_cast<float>(++frame % 18 + 1) / 19.f;
        scene.render->render(scene.world);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_CurtainFadeFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DraggedChipFrame(benchmark::State& state) {
    Covered scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setKeepBase(state.range(1) != 0);
    int frame = 0;
    for (auto _ : state) {
        dragStep(scene, ++frame);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_DraggedChipFrame)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DraggedChipAfterFade(benchmark::State& state) {
    Covered scene;
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    // A glow over the mat, beneath the chips, brightening while the curtain lifts.
    auto* g = scene.world.createObject("Glow");
    g->transform().setLocalPosition({0, 2.f, 0});
    auto* glow = g->addComponent<engine::SpriteRenderer>();
    auto sheet = engine::Texture::create(4, 4);
    sheet->fill(engine::Color::white());
    glow->setSprite(engine::Sprite::create(sheet, 1.f));
    glow->setSize({10.f, 6.f});
    glow->setSortingOrder(-15);
    scene.curtain->setColor(engine::Color::white());
    scene.render->render(scene.world);
    for (int i = 1; i <= 36; ++i) {
        scene.curtain->setColor({1, 1, 1, 1 - i / 36.f});
        glow->setColor({1, 1, 1, 0.1f + 0.2f * static_cast<float>(i) / 36.f});
        scene.render->render(scene.world);
    }
    int frame = 0;
    for (int i = 0; i < 60; ++i) dragStep(scene, ++frame);  // the drag's first second
    for (auto _ : state) {
        dragStep(scene, ++frame);
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_DraggedChipAfterFade)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
