#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/render/FrameScaler.h"
#include "engine/render/TextureRows.h"
#include "engine/render/WindowDisplay.h"

using namespace engine;

namespace {

TEST(WindowDisplay, LetterboxKeepsTheAspectAndCentres) {
    struct Case {
        int sw, sh, ww, wh;
        Rect expected;
    };
    for (const Case& c : {Case{1080, 1920, 540, 960, {0, 0, 540, 960}},
                          Case{1080, 1920, 1000, 960, {230, 0, 540, 960}},  // bars left/right
                          Case{1080, 1920, 540, 1200, {0, 120, 540, 960}},  // bars top/bottom
                          Case{1080, 2400, 1080, 1200, {270, 0, 540, 1200}},
                          Case{1080, 1920, 0, 0, {0, 0, 0, 0}}}) {
        Rect r = WindowDisplay::letterbox(c.sw, c.sh, c.ww, c.wh);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.ww << "x" << c.wh;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.ww << "x" << c.wh;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.ww << "x" << c.wh;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.ww << "x" << c.wh;
    }
}

TEST(WindowDisplay, MapsWindowPointsToTheEmulatedScreen) {
    // SDL's dummy video driver opens windows without a desktop, so this runs everywhere.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = WindowDisplay::open(1080, 1920, "test");
    ASSERT_TRUE(display) << "the dummy video driver should always open";
    EXPECT_TRUE(display->isVisible());
    const Rect vp = display->viewport();
    ASSERT_GT(vp.width, 0);
    EXPECT_NEAR(vp.width / vp.height, 1080.f / 1920.f, 0.01f);
    auto topLeft = display->windowToScreen({vp.x, vp.y});
    ASSERT_TRUE(topLeft);
    EXPECT_NEAR(topLeft->x, 0, 1e-3);
    EXPECT_NEAR(topLeft->y, 0, 1e-3);
    auto centre = display->windowToScreen({vp.x + vp.width / 2, vp.y + vp.height / 2});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 540, 1);
    EXPECT_NEAR(centre->y, 960, 1);
    EXPECT_FALSE(display->windowToScreen({vp.x + vp.width + 1, vp.y}));
    Texture frame(1080, 1920);
    frame.fill(Color::rgb(10, 20, 30));
    display->present(frame);  // uploads and draws without error
}

TEST(WindowDisplay, TheSoftwarePresenterSendsOnlyTheRowsThatChanged) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = WindowDisplay::open(1080, 1920, "test");
    ASSERT_TRUE(display);
    ASSERT_EQ(display->presenter(), Presenter::Software);  // no GL behind the dummy driver
    // Frames are drawn at the letterbox's size, the screen's aspect kept.
    const int w = display->drawWidth(), h = display->drawHeight();
    ASSERT_GT(w, 0);
    EXPECT_NEAR(static_cast<float>(w) / h, 1080.f / 1920.f, 0.01f);
    EXPECT_NEAR(display->viewport().width, w, 1);  // no high-DPI scale behind the dummy driver
    Texture frame(w, h);
    frame.fill(Color::rgb(10, 20, 30));
    display->present(frame, {{0, h}});
    const int windowRows = display->rowsSent();
    EXPECT_GT(windowRows, 0);
    // Nothing changed: nothing shown.
    display->present(frame, {});
    EXPECT_EQ(display->framesShown(), 1u);
    // A band of a tenth of the frame: that many window rows, as the frame is shown unscaled.
    display->present(frame, {{h / 2, h / 2 + h / 10}});
    EXPECT_EQ(display->framesShown(), 2u);
    EXPECT_EQ(display->rowsSent(), h / 10);
    // A window that lost its contents gets all of it, changed or not.
    display->handleResize();
    display->present(frame, {});
    EXPECT_EQ(display->framesShown(), 3u);
    EXPECT_GE(display->rowsSent(), windowRows);
    // A frame of another size (drawn before the window changed size) is scaled to fit.
    Texture large(1080, 1920);
    large.fill(Color::rgb(10, 20, 30));
    display->present(large, {{960, 1152}});
    EXPECT_EQ(display->framesShown(), 4u);
    EXPECT_GT(display->rowsSent(), 0);
    EXPECT_LE(display->rowsSent(), windowRows / 10 + 3);
}

TEST(WindowDisplay, RowsCopiedToTheWindowsSurfaceAreWhatSdlsBlitWrites) {
    // Every byte value in every channel, at widths with and without a tail past the 4-pixel
    // steps, into a surface whose rows are wider than the frame's (the letterbox's bars).
    for (const int width : {1, 7, 64, 67}) {
        Texture frame(width, 5);
        for (int i = 0; i < width * 5; ++i)
            frame.data()[i] = 0x01000000u * static_cast<uint32_t>((i * 37 + 200) & 0xff) +
                              0x00010000u * static_cast<uint32_t>((i * 11) & 0xff) +
                              0x00000100u * static_cast<uint32_t>((i * 73 + 5) & 0xff) +
                              static_cast<uint32_t>((i * 151 + 90) & 0xff);
        for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
            const int pitch = width + 3;
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
                frame.data(), width, 5, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
            SDL_Surface* blitted = SDL_CreateRGBSurfaceWithFormat(0, pitch, 5, 32, format);
            ASSERT_TRUE(src && blitted) << SDL_GetError();
            ASSERT_EQ(blitted->pitch, pitch * 4);
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_Rect to{1, 0, width, 5};
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, blitted, &to), 0) << SDL_GetError();
            std::vector<uint32_t> ours(static_cast<size_t>(pitch) * 5, 0);
            // Rows 1 to 4 only, one pixel in: the rest stays as it was.
            copyXrgbRows(frame, 1, 5, ours.data() + 1, pitch, format == SDL_PIXELFORMAT_ARGB8888);
            const auto* sdl = static_cast<const uint32_t*>(blitted->pixels);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < pitch; ++x) {
                    const uint32_t want = y == 0 || x == 0 || x > width ? 0u : sdl[y * pitch + x];
                    ASSERT_EQ(ours[static_cast<size_t>(y) * pitch + x], want)
                        << SDL_GetPixelFormatName(format) << " width " << width << " at " << x
                        << "," << y;
                }
            SDL_FreeSurface(blitted);
            SDL_FreeSurface(src);
        }
    }
}

TEST(WindowDisplay, TheSoftwarePresenterSendsTheChangedRectanglesOfAFrameShownAsDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = WindowDisplay::open(1080, 1920, "test");
    ASSERT_TRUE(display);
    ASSERT_EQ(display->presenter(), Presenter::Software);
    const int w = display->drawWidth(), h = display->drawHeight();
    ASSERT_GT(w, 100);
    Texture frame(w, h);
    frame.fill(Color::rgb(10, 20, 30));
    display->presentAreas(frame, {{0, h}}, {{0, 0, w, h}});  // the first frame: all of it
    // Two rectangles side by side in the same rows, one reaching past the frame's corner.
    display->presentAreas(frame, {{20, 45}, {h - 3, h}},
                          {{10, 20, 30, 40}, {50, 25, 60, 45}, {-5, h - 3, 8, h + 9}});
    EXPECT_EQ(display->framesShown(), 2u);
    EXPECT_EQ(display->pixelsSent(), 20 * 20 + 10 * 20 + 8 * 3);
    EXPECT_EQ(display->rowsSent(), 25 + 3);
    // Nothing changed: nothing shown, whatever the areas say.
    display->presentAreas(frame, {}, {});
    EXPECT_EQ(display->framesShown(), 2u);
    // A frame of another size is scaled by rows: whole window rows go.
    Texture large(1080, 1920);
    large.fill(Color::rgb(10, 20, 30));
    display->presentAreas(large, {{960, 1152}}, {{0, 960, 10, 1152}});
    EXPECT_EQ(display->framesShown(), 3u);
    EXPECT_EQ(display->pixelsSent(), static_cast<int64_t>(display->rowsSent()) * w);
}

TEST(WindowDisplay, AFrameChangingEveryRowSendsTheLetterboxOnceTheBarsAreShown) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = WindowDisplay::open(1080, 1920, "test");
    ASSERT_TRUE(display);
    ASSERT_EQ(display->presenter(), Presenter::Software);
    const int w = display->drawWidth(), h = display->drawHeight();
    SDL_Surface* surface = SDL_GetWindowSurface(display->window());
    ASSERT_TRUE(surface);
    const int64_t window = static_cast<int64_t>(surface->w) * surface->h;
    Texture frame(w, h);
    // A fade: every row of the letterbox changes on each frame.
    auto fadeStep = [&](int i) {
        frame.fill(Color::rgb(40 + 20 * i, 20, 30));
        display->presentAreas(frame, {{0, h}}, {{0, 0, w, h}});
    };
    fadeStep(0);
    EXPECT_EQ(display->pixelsSent(), window);  // the first: the whole window, bars and all
    const SDL_Rect box = [&] {
        const Rect v = display->viewport();
        return SDL_Rect{static_cast<int>(v.x), static_cast<int>(v.y), w, h};
    }();
    for (int i = 1; i <= 3; ++i) {
        fadeStep(i);
        EXPECT_EQ(display->pixelsSent(), static_cast<int64_t>(w) * h) << i;
    }
    // What the window holds: the last frame in the letterbox, black around it.
    const uint32_t want = SDL_MapRGB(surface->format, 100, 20, 30);
    const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < surface->h; y += 7)
        for (int x = 0; x < surface->w; x += 5) {
            const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            ASSERT_EQ(px[y * pitch + x] & 0xffffff, (inside ? want : black) & 0xffffff)
                << x << "," << y;
        }
    // Shown anew (exposed, resized): the whole window again.
    display->handleResize();
    fadeStep(4);
    EXPECT_EQ(display->pixelsSent(), window);
}

TEST(FrameScaler, ScalesBilinearlyByRowsAndKnowsWhichRowsASourceSpanReaches) {
    // 4 × 4 → 2 × 2: each destination pixel sits between four texels and mixes them evenly.
    const uint32_t src[16] = {0x00000000, 0x00000000, 0x00000000, 0xff00ff00,  //
                              0x00000000, 0x00000000, 0x00000000, 0xff00ff00,  //
                              0x40404040, 0x40404040, 0x000000ff, 0x000000ff,  //
                              0x40404040, 0x40404040, 0x000000ff, 0x000000ff};
    FrameScaler s;
    s.setSizes(4, 4, 2, 2);
    uint32_t dst[4] = {1, 1, 1, 1};
    s.scaleRows(src, dst, 2, 0, 1);  // the first row only
    EXPECT_EQ(dst[0], 0x00000000u);
    EXPECT_EQ(dst[1], 0x7f007f00u);
    EXPECT_EQ(dst[2], 1u);
    s.scaleRows(src, dst, 2, 1, 2);
    EXPECT_EQ(dst[2], 0x40404040u);
    EXPECT_EQ(dst[3], 0x000000ffu);
    EXPECT_EQ(s.dstRowsFor({0, 1}), (RowSpan{0, 1}));
    EXPECT_EQ(s.dstRowsFor({1, 3}), (RowSpan{0, 2}));
    EXPECT_EQ(s.dstRowsFor({3, 4}), (RowSpan{1, 2}));
    // Enlarged, a texel reaches the rows around it.
    s.setSizes(4, 4, 8, 8);
    EXPECT_EQ(s.dstRowsFor({2, 3}), (RowSpan{3, 7}));
}

}  // namespace
