// Frame cost of the CPU renderer: a busy game screen and the album capture path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "GameFrameScene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> disc(int size, Color c) {
    auto t = Texture::create(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float shade = 0.75f + 0.25f * (1 - d / r);
            t->setPixel(x, y, {c.r * shade, c.g * shade, c.b * shade, clamp01(r - d)});
        }
    return t;
}

// 100 rotated, half-transparent chips of about 150 × 150 screen pixels over a full-screen
// background, and 40 UI rectangles (20 solid, 20 textured) drawn by a pass.
struct Scene {
    explicit Scene(int w, int h) {
        render = world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(w, h));
        auto* camObj = world.createObject("Main Camera");
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->addComponent<Camera>();
        camera->setOrthographicSize(9.6f);
        const float k = camera->pixelsPerUnit();

        auto bg = world.createObject("Background")->addComponent<SpriteRenderer>();
        bg->setSprite(Sprite::create(disc(64, Color::rgb(250, 240, 210)), 100.f));
        bg->setSize({12, 20});
        bg->setSortingOrder(-10);

        const Color colours[] = {Color::rgb(255, 90, 90), Color::rgb(255, 210, 60),
                                 Color::rgb(90, 200, 120), Color::rgb(90, 140, 255)};
        std::shared_ptr<Sprite> chips[4];
        for (int i = 0; i < 4; ++i) chips[i] = Sprite::create(disc(150, colours[i]), 100.f);
        for (int i = 0; i < 100; ++i) {
            auto* o = world.createObject("Chip");
            o->transform().setLocalPosition({-4.f + (i % 10) * 0.9f, -8.f + (i / 10) * 1.6f, 0});
            o->transform().setLocalEulerAngles({0, 0, i * 37.f});
            auto* r = o->addComponent<SpriteRenderer>();
            r->setSprite(chips[i % 4]);
            r->setSize({150 / k, 150 / k});
            r->setColor({1, 1, 1, 0.85f});
            r->setSortingOrder(i % 7);
        }

        button = disc(128, Color::rgb(255, 255, 255));
        const float s = w / 1080.f;
        render->addPass([this, s](RenderContext& ctx) {
            if (!ctx.camera) return;
            for (int i = 0; i < 20; ++i)
                ctx.rasterizer.fillRect(
                    {(40 + (i % 5) * 200) * s, (100 + (i / 5) * 150) * s, 180 * s, 120 * s},
                    {0.2f, 0.3f, 0.8f, 0.9f});
            for (int i = 0; i < 20; ++i)
                ctx.rasterizer.drawTexture(
                    *button, Rect{0, 0, 128, 128},
                    Affine2::translate((40 + (i % 5) * 200) * s, (1200 + (i / 5) * 150) * s) *
                        Affine2::scale(1.4f * s, 0.9f * s),
                    {1, 0.8f, 0.5f, 1});
        });
    }
    World world;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> button;
};

// Every benchmark takes the render threads as its last argument: 1 (the main thread alone) and
// 2 (the CI machines' cores).
void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.render->setRenderThreads(static_cast<int>(state.range(2)));
    scene.render->setDamageTracking(false);  // the whole frame every time
    for (auto _ : state) {
        scene.render->drawFrame();
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{594}, {1056}, {1, 2}})
    ->ArgsProduct({{1080}, {1920}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The album: the main camera into a 594 × 1056 target, read back as RGB.
void BM_CaptureMainCamera(benchmark::State& state) {
    Scene scene(1080, 1920);
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Image img = scene.render->renderCameraToImage(*scene.camera, 594, 1056);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_CaptureMainCamera)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A Game0101 screen (background, box, forty chips, buttons and a text) at 594 × 1056.
void BM_GameFrame(benchmark::State& state) {
    bench::GameFrameScene scene(594, 1056);
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    scene.render->setDamageTracking(false);  // the whole frame every time
    for (auto _ : state) {
        scene.render->drawFrame();
        benchmark::DoNotOptimize(scene.render->framebuffer().data());
    }
}
BENCHMARK(BM_GameFrame)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The album picture of that screen: its main camera into 594 × 1056, read back as RGB (the main
// thread's share of a capture; encoding and writing happen on a worker).
void BM_AlbumCapture(benchmark::State& state) {
    bench::GameFrameScene scene(1080, 1920);
    scene.render->setRenderThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Image img = scene.render->renderCameraToImage(*scene.camera, 594, 1056);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_AlbumCapture)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
