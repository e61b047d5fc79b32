// Frames split into bands among render threads: the same pixels for every thread count.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> shaded(int w, int h, Color c, bool round) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Signed distance in pixels from a circle of radius 0.45 w: negative inside, positive
            // outside. Alpha is 0.5 - d, clamped, which gives an edge one pixel wide. At 64 by 64
            // the radius is 28.8. At 48 by 16 it is 21.6, more than half the height, so just the
            // left and right ends are rounded.
            const float d = std::hypot(x + 0.5f - w / 2.f, y + 0.5f - h / 2.f) - w * 0.45f;
            const float a = round ? clamp01(0.5f - d) : 1.f;
            // Red grows to the right and blue downwards, so a row or column drawn in the wrong
            // place changes the bytes.
            t->setPixel(x, y, {c.r * (0.6f + 0.4f * x / w), c.g, c.b * (0.6f + 0.4f * y / h), a});
        }
    return t;
}

// A busy picture at a size worth splitting: a background, turned and tinted sprites, a masked
// group, and a pass with fills, clips and glyph-like copies, plus a capture of the main camera
// made from inside the pass (its masks reuse the frame's stencils).
struct BusyScene {
    explicit BusyScene(int threads) {
        render = world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(360, 640));
        render->setRenderThreads(threads);
        auto* camObj = world.createObject("Main Camera");
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->addComponent<Camera>();

        auto* bg = world.createObject("Background")->addComponent<SpriteRenderer>();
        bg->setSprite(Sprite::create(shaded(90, 160, Color::rgb(250, 230, 200), false), 10.f));
        bg->setSortingOrder(-5);
        const auto chip = Sprite::create(shaded(64, 64, Color::rgb(240, 90, 60), true), 20.f);
        // A grid of 6 columns and 5 rows: chip 7 is at column 1, row 1, so at (-2.4, -4.9). Angle,
        // width, tint and alpha differ along the way, and the sorting order cycles through 0, 1
        // and 2.
        for (int i = 0; i < 30; ++i) {
            auto* o = world.createObject("Chip");
            o->transform().setLocalPosition({-4.f + (i % 6) * 1.6f, -8.f + (i / 6) * 3.1f, 0});
            o->transform().setLocalEulerAngles({0, 0, i * 29.f});
            o->transform().setLocalScale({0.6f + 0.1f * (i % 5), 0.8f, 1});
            auto* r = o->addComponent<SpriteRenderer>();
            r->setSprite(chip);
            r->setColor({1, 0.5f + 0.02f * i, 1, 0.5f + 0.015f * i});
            r->setSortingOrder(i % 3);
        }
        auto* group = world.createObject("Masked");
        // Order 10 puts the masked group above the chips and the background.
        group->addComponent<SortingGroup>()->setSortingOrder(10);
        auto* mask = world.createObject("Mask", group)->addComponent<SpriteMask>();
        mask->setSprite(Sprite::create(shaded(60, 60, Color::white(), true), 10.f));
        mask->transform().setLocalEulerAngles({0, 0, 15});
        for (auto [interaction, x] : {std::pair{SpriteMaskInteraction::VisibleInsideMask, -2.f},
                                      std::pair{SpriteMaskInteraction::VisibleOutsideMask, 2.f}}) {
            auto* o = world.createObject("In", group);
            o->transform().setLocalPosition({x, 1, 0});
            auto* r = o->addComponent<SpriteRenderer>();
            r->setSprite(Sprite::create(shaded(50, 50, Color::rgb(40, 160, 250), false), 10.f));
            r->setMaskInteraction(interaction);
        }

        glyphs = shaded(48, 16, Color::white(), true);
        // The pass captures this, so the scene must stay at the same address for as long as render
        // may call it.
        render->addPass([this](RenderContext& ctx) {
            if (!ctx.camera) return;
            drawOverlay(ctx.rasterizer);
            // The capture may run this pass again; the flag stops it from starting another capture
            // inside the first.
            if (nestedCapture && !capturing) {
                capturing = true;
                capture = render->renderCameraToImage(*camera, 300, 520);
                capturing = false;
            }
        });
    }
    void drawOverlay(Rasterizer& r) const {
        // The last rectangle starts at x 312.5 and is 60 wide, so it runs over the right edge of
        // the 360 pixel frame.
        for (int i = 0; i < 12; ++i)
            r.fillRect({10.f + i * 27.5f, 20.f + i * 41.3f, 60, 30}, {0.2f, 0.3f, 0.9f, 0.6f});
        r.setClip({40, 100, 300, 420});
        r.fillQuad(Affine2::translate(180, 260) * Affine2::rotate(40) * Affine2::scale(300, 90),
                   Color::rgb(255, 255, 0, 90));
        // The clip ends at x 340, and the last copy spans 309 to 357, so it is cut partway
        // through.
        for (int i = 0; i < 10; ++i)
            r.drawTexture(*glyphs, 30.f + i * 31, 300.f + i * 9, Color::rgb(30, 30, 90));
        r.drawTexture(*glyphs, Rect{0, 0, 48, 16},
                      Affine2::translate(200, 500) * Affine2::rotate(-20) * Affine2::scale(3, 3));
        r.resetClip();
    }

    World world;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> glyphs;
    bool nestedCapture = true;
    bool capturing = false;
    Image capture;
};

TEST(RenderBands, EveryThreadCountDrawsTheSamePixels) {
    BusyScene reference(1);
    reference.render->drawFrame();
    reference.render->drawFrame();  // a second frame, with the kept capture target
    const Texture& want = reference.render->framebuffer();
    // Two empty captures would compare equal, so make sure the pass really produced one.
    ASSERT_FALSE(reference.capture.empty());
    for (int threads : {2, 3, 4}) {
        BusyScene scene(threads);
        scene.render->drawFrame();
        scene.render->drawFrame();
        const Texture& got = scene.render->framebuffer();
        ASSERT_EQ(got.width(), want.width());
        EXPECT_EQ(
            std::memcmp(got.data(), want.data(), sizeof(uint32_t) * want.width() * want.height()),
            0)
            << threads << " threads";
        EXPECT_TRUE(scene.capture == reference.capture) << threads << " threads";
    }
}

TEST(RenderBands, BatchedPassDrawsEqualDrawingAtOnce) {
    // The pass's draws batched and split among threads, against the same calls on a plain
    // rasterizer, which draws each one at once.
    BusyScene scene(4);
    // Leaves the sprites out, because the plain rasterizer below draws just the overlay. The
    // nested capture is off for the same reason, and both sides start from the same background
    // colour.
    scene.camera->setCullingMask(0);  // the pass alone
    scene.camera->setBackgroundColor(Color::rgb(10, 20, 30));
    scene.nestedCapture = false;
    scene.render->drawFrame();
    Texture direct(360, 640);
    Rasterizer r(direct);
    r.clear(Color::rgb(10, 20, 30));
    scene.drawOverlay(r);
    const Texture& fb = scene.render->framebuffer();
    EXPECT_EQ(std::memcmp(fb.data(), direct.data(), sizeof(uint32_t) * 360 * 640), 0);
}

}  // namespace
