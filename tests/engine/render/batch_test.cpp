// The rasterizer's shortcuts (row copies, skipped clear texels, blended texel columns) and the
// batching of a camera's draws must not change a single pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderFixture.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

// Clear ends, an opaque middle with a soft border, and a few holes: every kind of texel run.
std::shared_ptr<Texture> patchwork(int w, int h) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance in texels to the nearest border. Below 3 is clear; 3, 4 and 5 give alpha
            // 0.6, 0.7 and 0.8; from 6 on it is opaque.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            float a = edge < 3 ? 0.f : edge < 6 ? 0.3f + 0.1f * edge : 1.f;
            // Punches single clear texels into the opaque part, for example at (10, 15), where 70
            // + 45 = 115 = 5 · 23.
            if ((x * 7 + y * 3) % 23 == 0) a = 0;
            t->setPixel(x, y,
                        Color::rgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256,
                                   static_cast<int>(a * 255)));
        }
    return t;
}

bool samePixels(const Texture& a, const Texture& b) {
    // The sizes are compared first because memcmp reads as many bytes from b as a has.
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), sizeof(uint32_t) * a.width() * a.height()) == 0;
}

struct DrawCase {
    const char* name;
    Rect src;
    Affine2 map;
    Color tint;
};

TEST(RasterizerShortcuts, MatchThePixelByPixelPathTakenUnderAStencil) {
    // A stencil test that passes everywhere takes the plain per-pixel loops; without a stencil
    // the draws may copy rows, skip clear runs and blend texel columns once. Same pixels.
    auto tex = patchwork(40, 30);
    // Moves the middle of the 40 by 30 texture to the origin, so the turned case rotates about its
    // own middle, which then lands at (50, 50).
    const Affine2 centre = Affine2::translate(-20, -15);
    // Whole and fractional offsets, scaling both ways, mirroring, rotation, part of a texture and
    // tints. The magnified case reaches x 111, past the 100 pixel target, so cutting at the edge
    // is compared as well.
    const DrawCase cases[] = {
        {"whole-pixel copy", {0, 0, 40, 30}, Affine2::translate(7, 9), Color::white()},
        {"unscaled, fractional offset",
         {0, 0, 40, 30},
         Affine2::translate(7.25f, 9.5f),
         Color::white()},
        // Bilinear weights that round to zero: the texels themselves.
        {"unscaled, 1/1024 off whole pixels",
         {0, 0, 40, 30},
         Affine2::translate(7 - 1.f / 1024, 9 - 1.f / 1024),
         Color::white()},
        {"magnified",
         {0, 0, 40, 30},
         Affine2::translate(3, 2) * Affine2::scale(2.7f, 1.9f),
         Color::white()},
        {"minified",
         {0, 0, 40, 30},
         Affine2::translate(30, 40) * Affine2::scale(0.6f, 0.45f),
         Color::white()},
        {"mirrored",
         {0, 0, 40, 30},
         Affine2::translate(90, 5) * Affine2::scale(-1.7f, 1.3f),
         Color::white()},
        {"turned",
         {0, 0, 40, 30},
         Affine2::translate(50, 50) * Affine2::rotate(33) * centre,
         Color::white()},
        {"atlas part, fractional",
         {5.5f, 4, 20.25f, 17},
         Affine2::translate(11, 13) * Affine2::scale(1.6f, 1.6f),
         Color::white()},
        {"alpha tint",
         {0, 0, 40, 30},
         Affine2::translate(4, 4) * Affine2::scale(1.5f, 1.5f),
         {1, 1, 1, 0.6f}},
        {"colour tint, copy", {0, 0, 40, 30}, Affine2::translate(20, 60), {0.9f, 0.4f, 0.2f, 1}},
        {"colour and alpha tint",
         {0, 0, 40, 30},
         Affine2::translate(12, 30) * Affine2::scale(2.2f, 2.2f),
         {0.3f, 0.8f, 1, 0.7f}},
    };
    // One stencil is filled below and the other is left unset. Testing Inside the first and
    // Outside the second lets each pixel pass, so the stencils change the route taken but should
    // not change the picture.
    Stencil all(100, 100), none(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) all.set(x, y, true);
    for (const DrawCase& c : cases) {
        Texture plain(100, 100), inside(100, 100), outside(100, 100), untouched(100, 100);
        // Has the same background as the three targets but no draw, as a reference for an empty
        // result.
        Rasterizer(untouched).clear(Color::rgb(20, 90, 160, 200));
        for (auto [target, stencil, test] :
             {std::tuple{&plain, static_cast<Stencil*>(nullptr), StencilTest::None},
              std::tuple{&inside, &all, StencilTest::Inside},
              std::tuple{&outside, &none, StencilTest::Outside}}) {
            Rasterizer r(*target);
            r.clear(Color::rgb(20, 90, 160, 200));
            r.setStencil(stencil, test);
            r.drawTexture(*tex, c.src, c.map, c.tint);
            r.drawTexture(*tex, c.src, c.map, c.tint);  // over itself: the blending paths too
        }
        EXPECT_TRUE(samePixels(plain, inside)) << c.name;
        EXPECT_TRUE(samePixels(plain, outside)) << c.name;
        // Without this check a case that drew nothing at all would pass, since the three targets
        // would still be equal.
        EXPECT_FALSE(samePixels(plain, untouched)) << c.name << ": nothing drawn";
    }
}

TEST(RasterizerShortcuts, TranslucentFillsMatchPerPixelBlending) {
    Texture fast(37, 5), slow(37, 5);
    Stencil all(37, 5);
    for (int x = 0; x < 37; ++x)
        for (int y = 0; y < 5; ++y) all.set(x, y, true);
    for (Texture* t : {&fast, &slow}) {
        Rasterizer r(*t);
        // Gives each column its own colour, from (0, 200, 255) at the left to (252, 200, 75) at
        // the right, so the fill blends over a different value in each one.
        for (int x = 0; x < 37; ++x)
            r.fillRect({float(x), 0, 1, 5}, Color::rgb(x * 7, 200, 255 - x * 5));
        // Set after the backdrop, so both textures get that in the same way and just the
        // translucent fill takes a different route. The fill runs from x 0.5 to 35.5, with both
        // ends in the middle of a pixel.
        if (t == &slow) r.setStencil(&all, StencilTest::Inside);
        r.fillRect({0.5f, 0, 35, 5}, {0.9f, 0.1f, 0.4f, 0.55f});
    }
    EXPECT_TRUE(samePixels(fast, slow));
}

TEST(RasterizerShortcuts, ChangedTexelsShowInTheNextDraw) {
    // Draws remember where a texture's rows are clear; every way of changing pixels forgets it.
    struct Change {
        const char* name;
        void (*apply)(Texture&);
    };
    const Change changes[] = {
        {"setPixel", [](Texture& t) { t.setPixel(5, 2, Color::rgb(255, 0, 0)); }},
        {"fill", [](Texture& t) { t.fill(Color::rgb(255, 0, 0)); }},
        {"data", [](Texture& t) { t.data()[2 * t.width() + 5] = 0xff0000ffu; }},
        {"updateRgba",
         [](Texture& t) {
             // Clear apart from one opaque red texel at (5, 2): index 2 · 8 + 5 = 21, so its red
             // is byte 84 and its alpha byte 87.
             std::vector<uint8_t> rgba(static_cast<size_t>(t.width()) * t.height() * 4, 0);
             rgba[(2 * t.width() + 5) * 4] = 255;
             rgba[(2 * t.width() + 5) * 4 + 3] = 255;
             t.updateRgba(t.width(), t.height(), rgba.data());
         }},
    };
    for (const Change& c : changes) {
        // A new texture for each change, so nothing carries over from the one before.
        auto tex = Texture::create(8, 4);  // all clear
        Texture target(8, 4);
        Rasterizer r(target);
        // Draws the clear texture first at a whole-pixel offset and then 0.001 off it, so whatever
        // a draw remembers about clear rows is in place before the change. If it were kept, the
        // red texel would be skipped in the last draw.
        for (bool bilinearUnscaled : {false, true}) {
            r.clear(Color::black());
            const Affine2 map =
                bilinearUnscaled ? Affine2::translate(0.001f, 0) : Affine2::translate(0, 0);
            r.drawTexture(*tex, Rect{0, 0, 8, 4}, map);
            EXPECT_COLOR(target.pixel(5, 2), Color::black()) << c.name;
        }
        c.apply(*tex);
        r.clear(Color::black());
        r.drawTexture(*tex, 0, 0);
        EXPECT_COLOR(target.pixel(5, 2), Color::rgb(255, 0, 0)) << c.name;
    }
}

using Batching = RenderFixture;

TEST_F(Batching, PassDrawsKeepTheirOrderTexturesAndReadBack) {
    render->setRenderThreads(1);
    auto red = solid(10, 10, Color::rgb(255, 0, 0));
    Texture blueOnStack(10, 10);  // not shared: drawn at once, in its place in the order
    blueOnStack.fill(Color::rgb(0, 0, 255));
    Color seenInPass;
    // Four 10 pixel squares, each starting 5 further right than the one before, so each overlaps
    // its neighbour. Columns 2, 7, 12 and 17 show red, blue, green and the half red over green; a
    // draw out of order changes at least one of them.
    render->addPass([&](RenderContext& ctx) {
        if (!ctx.camera) return;
        ctx.rasterizer.drawTexture(*red, 0, 0);
        ctx.rasterizer.drawTexture(blueOnStack, 5, 0);
        // Dropped right after the draw: the batch holds it until drawn.
        auto green = solid(10, 10, Color::rgb(0, 255, 0));
        ctx.rasterizer.drawTexture(*green, 10, 0);
        green.reset();
        ctx.rasterizer.drawTexture(*red, 15, 0, {1, 1, 1, 0.5f});
        // Reading the target finishes what is pending.
        seenInPass = ctx.rasterizer.target().pixel(12, 3);
    });
    render->drawFrame();
    const Texture& fb = render->framebuffer();
    EXPECT_COLOR(fb.pixel(2, 3), Color::rgb(255, 0, 0));
    EXPECT_COLOR(fb.pixel(7, 3), Color::rgb(0, 0, 255));
    EXPECT_COLOR(fb.pixel(12, 3), Color::rgb(0, 255, 0));
    // Half of the red tint over opaque green leaves about 128 in both channels.
    EXPECT_COLOR(fb.pixel(17, 3), Color::rgb(128, 128, 0));
    EXPECT_COLOR(seenInPass, Color::rgb(0, 255, 0));
}

TEST_F(Batching, ScreenStartsBlackWhenTheFirstCameraKeepsWhatIsThere) {
    camera->setBackgroundColor(Color::rgb(200, 30, 30));
    render->drawFrame();
    EXPECT_COLOR(render->framebuffer().pixel(3, 3), Color::rgb(200, 30, 30));
    // The previous frame was filled with (200, 30, 30), so black here shows that the old picture
    // was wiped even though the camera itself clears nothing.
    camera->setClearFlags(CameraClearFlags::Nothing);
    render->drawFrame();
    EXPECT_COLOR(render->framebuffer().pixel(3, 3), Color::black());
}

TEST_F(Batching, EveryCaptureStartsFromAClearTarget) {
    // The capture target is kept between captures; a camera that does not clear must still
    // not see the previous picture.
    camera->setClearFlags(CameraClearFlags::Nothing);
    // The sprite is one world unit wide, 10 pixels on screen. At x -1.5 its centre lands on column
    // 30 - 15 = 15 and at x 1.5 on column 45, so the two pictures do not overlap.
    auto* sprite = addSprite("S", solidSprite(10, 10, Color::rgb(0, 255, 0)), {-1.5f, 0, 0});
    Image first = render->renderCameraToImage(*camera, 60, 100);
    EXPECT_EQ(first.pixel(15, 50), (Rgba8{0, 255, 0, 255}));
    sprite->transform().setLocalPosition({1.5f, 0, 0});
    Image second = render->renderCameraToImage(*camera, 60, 100);
    // Column 15 held the sprite in the first capture. Opaque black means the kept target was
    // cleared before the second one.
    EXPECT_EQ(second.pixel(15, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(second.pixel(45, 50), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
