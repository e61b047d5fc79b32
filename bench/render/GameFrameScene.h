#pragma once
// A model of a Game0101 screen for the renderer benchmarks: a full-screen opaque background, the
// box, the spring area's mat, forty chips of four kinds (132 design pixels, turned as they tumble),
// and a UI camera with the back and end buttons, a header strip and a line of text.
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace bench {

using engine::Color;
using engine::Texture;

// Coverage of a shape given by its signed distance (negative inside), anti-aliased over a pixel.
inline float coverage(float d) {
    return engine::clamp01(0.5f - d);
}

template <class Shade>
std::shared_ptr<Texture> paint(int w, int h, Shade&& shade) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, shade(x + 0.5f, y + 0.5f));
    return t;
}

inline std::shared_ptr<Texture> backgroundTexture() {
    // Sky over a hill: opaque everywhere, soft gradients, a few clouds. 40 pixels per unit over
    // 15 × 26 world units, larger than the view.
    return paint(600, 1040, [](float x, float y) {
        float t = y / 1040.f;
        Color c{0.55f + 0.3f * t, 0.8f + 0.1f * t, 1.f - 0.2f * t, 1};
        float hill = 760 + 40 * std::sin(x / 60.f);
        if (y > hill) c = {0.45f, 0.78f - 0.1f * (y - hill) / 260.f, 0.4f, 1};
        for (int i = 0; i < 3; ++i) {
            float d = std::hypot(x - 130 - i * 170.f, y - 190 - i * 60.f) - 45;
            c = engine::lerp(c, Color::white(), coverage(d) * 0.9f);
        }
        return c;
    });
}

inline std::shared_ptr<Texture> boxTexture() {
    // A rounded wooden box: opaque walls and floor, transparent corners, a soft shadow below.
    const float w = 680, h = 520, r = 36;
    return paint(680, 560, [=](float x, float y) {
        auto roundRect = [&](float x0, float y0, float x1, float y1, float rad) {
            float qx = std::max(std::max(x0 + rad - x, x - (x1 - rad)), 0.f);
            float qy = std::max(std::max(y0 + rad - y, y - (y1 - rad)), 0.f);
            return std::hypot(qx, qy) - rad;
        };
        float outer = roundRect(0, 0, w, h, r);
        float inner = roundRect(40, 40, w - 40, h - 40, r / 2);
        Color wall{0.72f, 0.5f, 0.3f, coverage(outer)};
        Color floor{0.95f, 0.85f, 0.65f, 1};
        Color c = engine::lerp(wall, floor, coverage(inner) * wall.a);
        float shadow =
            engine::clamp01(1 - std::max(0.f, roundRect(10, 30, w - 10, h + 30, r)) / 10);
        if (c.a < shadow * 0.3f) c = {0, 0, 0, shadow * 0.3f};
        return c;
    });
}

// The soft mat under the spring area, painted at half resolution.
inline std::shared_ptr<Texture> matTexture() {
    return paint(400, 150, [](float x, float y) {
        float qx = std::max(std::fabs(x - 200) - 170, 0.f),
              qy = std::max(std::fabs(y - 75) - 45, 0.f);
        float d = std::hypot(qx, qy) - 25;
        return Color{0.6f, 0.85f, 0.6f, coverage(d / 3) * 0.9f};
    });
}

// 150 pixels for a 132-pixel body with a margin for its outline, as the chip art has.
inline std::shared_ptr<Texture> chipTexture(int kind) {
    const Color colours[] = {Color::rgb(240, 80, 80), Color::rgb(255, 200, 40),
                             Color::rgb(70, 190, 110), Color::rgb(80, 130, 250)};
    const Color c0 = colours[kind];
    return paint(150, 150, [=](float x, float y) {
        float dx = x - 75, dy = y - 75, d;
        switch (kind) {
            case 0:  // disc
                d = std::hypot(dx, dy) - 66;
                break;
            case 1:  // rounded square
                d = std::hypot(std::max(std::fabs(dx) - 48, 0.f),
                               std::max(std::fabs(dy) - 48, 0.f)) -
                    18;
                break;
            case 2:  // triangle-ish: a disc cut by three half-planes
                d = std::max(
                    {dy - 50, -0.866f * dx - 0.5f * dy - 50, 0.866f * dx - 0.5f * dy - 50});
                break;
            default:  // diamond
                d = (std::fabs(dx) + std::fabs(dy) - 66) * 0.707f;
                break;
        }
        float shade = 0.8f + 0.2f * (1 - y / 150.f);
        return Color{c0.r * shade, c0.g * shade, c0.b * shade, coverage(d)};
    });
}

inline std::shared_ptr<Texture> buttonTexture() {
    return paint(160, 160, [](float x, float y) {
        float d = std::hypot(x - 80, y - 80) - 74;
        float ring = std::fabs(std::hypot(x - 80, y - 80) - 62) - 5;
        Color c = engine::lerp(Color::rgb(255, 150, 60), Color::white(), coverage(ring));
        c.a = coverage(d);
        return c;
    });
}

// A strip of "glyphs": white with coverage in alpha, as the text module renders lines.
inline std::shared_ptr<Texture> textTexture() {
    return paint(420, 64, [](float x, float y) {
        float cell = std::fmod(x, 42.f);
        float d = std::min(std::fabs(cell - 21) - 3, std::fabs(y - 32) - 3);
        d = std::max(d, std::fabs(y - 32) - 24);
        return Color{1, 1, 1, coverage(d)};
    });
}

// The screen: 1080 × 1920 design at 100 pixels per unit, shown on a display of w × h.
struct GameFrameScene {
    GameFrameScene(int w, int h) {
        using namespace engine;
        render = world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(w, h));
        auto* camObj = world.createObject("Main Camera");
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->addComponent<Camera>();
        camera->setOrthographicSize(9.6f);

        auto* uiObj = world.createObject("UI Camera");
        uiCamera = uiObj->addComponent<Camera>();
        uiCamera->setCullingMask(0);
        uiCamera->setClearFlags(CameraClearFlags::Nothing);
        uiCamera->setDepth(1);

        auto bg = world.createObject("Background")->addComponent<SpriteRenderer>();
        bg->setSprite(Sprite::create(backgroundTexture(), 40.f));
        bg->setSortingOrder(-100);

        auto* matObj = world.createObject("Mat");
        matObj->transform().setLocalPosition({0, 4.f, 0});
        auto mat = matObj->addComponent<SpriteRenderer>();
        mat->setSprite(Sprite::create(matTexture(), 50.f));
        mat->setSortingOrder(-20);

        auto* boxObj = world.createObject("Box");
        boxObj->transform().setLocalPosition({0, -3.f, 0});
        auto box = boxObj->addComponent<SpriteRenderer>();
        box->setSprite(Sprite::create(boxTexture(), 100.f));
        box->setSortingOrder(-10);

        std::shared_ptr<Sprite> chips[4];
        for (int i = 0; i < 4; ++i) chips[i] = Sprite::create(chipTexture(i), 100.f);
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.f;
        };
        // Twenty piled in the box, twenty waiting over the spring area above it.
        for (int i = 0; i < 40; ++i) {
            auto* o = world.createObject("Chip");
            const bool inBox = i < 20;
            const float x = inBox ? -2.4f + next() * 4.8f : -4.f + (i % 5) * 2.f;
            const float y = inBox ? -4.8f + next() * 3.2f : 2.f + ((i - 20) / 5) * 1.5f;
            o->transform().setLocalPosition({x, y, 0});
            o->transform().setLocalEulerAngles({0, 0, inBox ? next() * 360.f : 0.f});
            auto* r = o->addComponent<SpriteRenderer>();
            r->setSprite(chips[i % 4]);
            r->setSortingOrder(inBox ? 1 : 2);
        }

        button = buttonTexture();
        text = textTexture();
        render->addPass([this](RenderContext& ctx) {
            if (ctx.camera != uiCamera) return;
            const float s = ctx.width / 1080.f;
            Rasterizer& r = ctx.rasterizer;
            r.fillRect({0, 0, 1080 * s, 140 * s}, {1, 1, 1, 0.6f});  // header strip
            const Rect src{0, 0, 160, 160};
            r.drawTexture(*button, src,
                          Affine2::translate(30 * s, 1740 * s) * Affine2::scale(s, s));
            r.drawTexture(*button, src,
                          Affine2::translate(890 * s, 1740 * s) * Affine2::scale(s, s));
            // Text sits on whole pixels at the size it was rendered.
            r.drawTexture(*text, std::round(330 * s), std::round(40 * s), Color::rgb(60, 60, 90));
        });
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    engine::Camera* uiCamera = nullptr;
    std::shared_ptr<Texture> button, text;
};

}  // namespace bench
