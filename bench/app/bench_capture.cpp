// The album capture as the frame of the press pays for it: the main thread's share (render,
// read-back, hand-over to the writer) beside the whole capture done synchronously with the
// PNG library's default settings, in the same run. Reports the median and the 99th percentile
// of the calls (counters median_ms, p99_ms); the time column is their mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/ScreenShotStore.h"
#include "app/core/ScreenShotWriter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using Tamsel::Quillo14::ScreenShotStore;
using Tamsel::Quillo14::ScreenShotWriter;

namespace {

std::shared_ptr<engine::Sprite> chipSprite(engine::Rgba8 c) {
    const int n = 96;
    engine::Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > n / 2.f) continue;
            float shade = 1.f - 0.25f * (dy / n + 0.5f);
            img.setPixel(x, y,
                         engine::Rgba8::opaque(static_cast<uint8_t>(c.r * shade),
                                               static_cast<uint8_t>(c.g * shade),
                                               static_cast<uint8_t>(c.b * shade)));
        }
    return engine::Sprite::create(engine::Texture::fromImage(img), 96.f);
}

// A game scene's main camera: a sky-to-grass backdrop and 120 chips piled in a box.
struct Scene {
    engine::World world;
    engine::RenderSystem* render;
    engine::Camera* camera;
    fs::path dir;

    Scene() {
        engine::Log::setEnabled(false);
        render = world.addSystem<engine::RenderSystem>(
            world, std::make_unique<engine::HeadlessDisplay>(1080, 1920));
        render->setSkipUnseenFrames(true);
        auto* cam = world.createObject("Main Camera");
        cam->transform().setLocalPosition({0, 0, -10});
        camera = cam->addComponent<engine::Camera>();
        camera->setBackgroundColor(engine::Color::rgb(150, 210, 245));
        engine::Image ground(4, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x)
                ground.setPixel(x, y,
                                engine::Rgba8::opaque(static_cast<uint8_t>(120 + y),
                                                      static_cast<uint8_t>(200 - y / 2), 90));
        auto* g = world.createObject("Ground");
        g->transform().setLocalPosition({0, -6, 0});
        auto* gs = g->addComponent<engine::SpriteRenderer>();
        gs->setSprite(engine::Sprite::create(engine::Texture::fromImage(ground), 4.f));
        gs->setSize({10.8f, 7.2f});
        const engine::Rgba8 colours[] = {
            engine::Rgba8::opaque(240, 80, 80), engine::Rgba8::opaque(250, 200, 40),
            engine::Rgba8::opaque(70, 160, 240), engine::Rgba8::opaque(90, 200, 120)};
        std::shared_ptr<engine::Sprite> chips[4];
        for (int i = 0; i < 4; ++i) chips[i] = chipSprite(colours[i]);
        for (int i = 0; i < 120; ++i) {
            auto* c = world.createObject("Chip");
            c->transform().setLocalPosition(
                {-3.5f + 0.62f * (i % 12), -5.f + 0.58f * (i / 12) + 0.1f * (i % 3), 0});
            auto* sr = c->addComponent<engine::SpriteRenderer>();
            sr->setSprite(chips[i % 4]);
            sr->setSortingOrder(i);
        }
        std::string tmpl = (fs::temp_directory_path() / "q14-bench-album-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Scene() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] =
        ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(ms.size() * 0.99)) - 1)];
}

template <class F>
double timedMs(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// What the app does: the main thread renders and reads back; the writer's thread trims,
// encodes (fast settings) and writes. The writer is drained outside the timed part, as the
// frames between two presses would.
void BM_CaptureMainThread(benchmark::State& state) {
    Scene scene;
    ScreenShotWriter writer;
    ScreenShotStore album(scene.dir / "Highlight", scene.world.wallClock(), &writer);
    std::vector<double> ms;
    for (auto _ : state) {
        double t = timedMs([&] { album.capture(*scene.render, *scene.camera, "Game0101"); });
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        writer.waitIdle();
        scene.world.wallClock().moveBy(std::chrono::seconds(1));
    }
    report(state, std::move(ms));
}

// The whole capture inside the call, PNG with the library's defaults.
void BM_CaptureSynchronousDefaultPng(benchmark::State& state) {
    Scene scene;
    ScreenShotStore album(scene.dir / "Highlight", scene.world.wallClock(), nullptr,
                          engine::PngEncodeOptions::standard());
    std::vector<double> ms;
    for (auto _ : state) {
        double t = timedMs([&] { album.capture(*scene.render, *scene.camera, "Game0101"); });
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        scene.world.wallClock().moveBy(std::chrono::seconds(1));
    }
    report(state, std::move(ms));
}

// For scale: the writer's share of one capture (trim, fast encoding, durable write).
void BM_WriterShare(benchmark::State& state) {
    Scene scene;
    ScreenShotWriter writer;
    ScreenShotStore album(scene.dir / "Highlight", scene.world.wallClock(), &writer);
    std::vector<double> ms;
    for (auto _ : state) {
        engine::Image picture = scene.render->renderCameraToImage(*scene.camera, 594, 1056);
        double t = timedMs([&] {
            album.store(std::move(picture), "Game0101");
            writer.waitIdle();
        });
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        scene.world.wallClock().moveBy(std::chrono::seconds(1));
    }
    report(state, std::move(ms));
}

}  // namespace

BENCHMARK(BM_CaptureMainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_CaptureSynchronousDefaultPng)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_WriterShare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK_MAIN();
