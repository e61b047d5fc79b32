// The album capture as the engine offers it: the main camera rendered into a 594 × 1056 target,
// read back as RGB, PNG-encoded and written; with the fast encoder settings and, side by side,
// with the PNG library's defaults.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> roundChip(Color c, int d) {
    auto t = Texture::create(d, d);
    float r = d / 2.f;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            float dist = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (dist <= r)
                t->setPixel(x, y, dist > r - 8 ? Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1} : c);
        }
    return Sprite::create(t);
}

std::shared_ptr<Sprite> gradient(int w, int h) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, {0.6f + 0.3f * y / h, 0.85f, 0.95f - 0.2f * y / h, 1});
    return Sprite::create(t);
}

// A children's game screen: a gradient background, a box, forty round chips in four colours.
struct CaptureScene {
    World world;
    RenderSystem* render;
    Camera* camera;
    CaptureScene() {
        render =
            world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(1080, 1920));
        GameObject* cam = world.createObject("Main Camera");
        camera = cam->addComponent<Camera>();
        auto bg = world.createObject("Background")->addComponent<SpriteRenderer>();
        bg->setSprite(gradient(270, 480));
        bg->setSize({10.8f, 19.2f});
        bg->setSortingOrder(-10);
        auto box = world.createObject("Box")->addComponent<SpriteRenderer>();
        box->setSprite(gradient(60, 40));
        box->setColor(Color::rgb(200, 140, 80));
        box->setSize({8, 6});
        box->gameObject().transform().setLocalPosition({0, -4});
        const Color colours[] = {Color::rgb(240, 80, 80), Color::rgb(80, 160, 240),
                                 Color::rgb(250, 210, 60), Color::rgb(90, 200, 110)};
        std::shared_ptr<Sprite> chips[4];
        for (int k = 0; k < 4; ++k) chips[k] = roundChip(colours[k], 130);
        for (int i = 0; i < 40; ++i) {
            auto* r = world.createObject("Chip")->addComponent<SpriteRenderer>();
            r->setSprite(chips[i % 4]);
            r->setSortingOrder(i);
            r->gameObject().transform().setLocalPosition({-3.5f + (i % 8), -6.5f + (i / 8) * 1.1f});
            r->gameObject().transform().setLocalEulerAngles({0, 0, i * 17.f});
        }
    }
};

std::filesystem::path outFile() {
    return std::filesystem::temp_directory_path() /
           ("q14-bench-capture-" + std::to_string(getpid()) + ".png");
}

// Builds the scene once, outside the timed loop; each round renders a new image and, with encode
// set, writes it to the same path.
void capture(benchmark::State& state, const PngEncodeOptions& options, bool encode) {
    CaptureScene scene;
    auto file = outFile();
    for (auto _ : state) {
        Image img = scene.render->renderCameraToImage(*scene.camera, 594, 1056);
        if (encode) PngCodec::writeFile(img, file, options);
        benchmark::DoNotOptimize(img.data());
    }
    // Without encode there may be no file here; remove then just returns false.
    std::filesystem::remove(file);
}

void BM_CaptureRenderAndReadBack(benchmark::State& s) {
    capture(s, {}, false);
}
void BM_CaptureFastPng(benchmark::State& s) {
    capture(s, PngEncodeOptions::fast(), true);
}
void BM_CaptureDefaultPng(benchmark::State& s) {
    capture(s, PngEncodeOptions::standard(), true);
}

}  // namespace

BENCHMARK(BM_CaptureRenderAndReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureFastPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureDefaultPng)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
