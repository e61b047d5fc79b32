#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
