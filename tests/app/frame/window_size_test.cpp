// Frames drawn at a window's size are the picture a capture at the screen's size shows, only
// smaller: the title and a game, compared with the capture scaled down.
#include <cstdlib>

#include "FrameAppWorld.h"
#include "app/core/TitleController.h"
#include "app/games/Game0101.h"
#include "app/ui/UguiCanvas.h"
#include "engine/image/PngCodec.h"
#include "engine/render/FrameScaler.h"
#include "engine/render/HeadlessDisplay.h"

using namespace Tamsel::Quillo14;

namespace {

constexpr int kDrawWidth = 180, kDrawHeight = 320;  // half the screen's 360 × 640

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farShare = 0;        // pixels with a channel more than 48 apart
};

// The capture scaled to the frame's size, as a window would have shown it before, against
// the frame drawn at that size.
Difference compare(const engine::Image& capture, const engine::Texture& frame) {
    const int w = frame.width(), h = frame.height();
    std::vector<uint32_t> src(static_cast<size_t>(capture.width()) * capture.height());
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x) {
            const engine::Rgba8 p = capture.pixel(x, y);
            src[static_cast<size_t>(y) * capture.width() + x] =
                p.r | (p.g << 8) | (p.b << 16) | (0xffu << 24);
        }
    engine::FrameScaler scaler;
    scaler.setSizes(capture.width(), capture.height(), w, h);
    std::vector<uint32_t> scaled(static_cast<size_t>(w) * h);
    scaler.scaleRows(src.data(), scaled.data(), w, 0, h);
    const engine::Image drawn = frame.toRgbImage();
    double sum = 0;
    long far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t s = scaled[static_cast<size_t>(y) * w + x];
            const engine::Rgba8 d = drawn.pixel(x, y);
            const int dr = std::abs(static_cast<int>(s & 0xff) - d.r);
            const int dg = std::abs(static_cast<int>((s >> 8) & 0xff) - d.g);
            const int db = std::abs(static_cast<int>((s >> 16) & 0xff) - d.b);
            sum += dr + dg + db;
            if (dr > 48 || dg > 48 || db > 48) ++far;
        }
    return {sum / (3.0 * w * h), static_cast<double>(far) / (static_cast<double>(w) * h)};
}

TEST(WindowSize, FramesDrawnAtTheWindowsSizeAreTheCapturedPictureSmaller) {
    FrameAppWorld app;
    auto& display = static_cast<engine::HeadlessDisplay&>(app.render->display());
    display.setDrawSize(kDrawWidth, kDrawHeight);
    ASSERT_NE(app.start(), nullptr);
    auto titleShown = [&] {
        auto* t = app.controllerIn<TitleController>("Title", "TitleController");
        return t && t->canvasTitle->IsShown();
    };
    for (int i = 0; i < 600 && !titleShown(); ++i) app.world->step();
    ASSERT_TRUE(titleShown());
    app.world->advance(1.5f);

    auto check = [&](const char* where) {
        app.render->drawFrame();
        ASSERT_EQ(app.render->framebuffer().width(), kDrawWidth) << where;
        ASSERT_EQ(app.render->framebuffer().height(), kDrawHeight) << where;
        const engine::Image shot = app.render->captureScreen();
        ASSERT_EQ(shot.width(), 360) << where;  // captures keep the screen's size
        ASSERT_EQ(shot.height(), 640) << where;
        const Difference d = compare(shot, app.render->framebuffer());
        if (const char* dir = std::getenv("Q14_WINDOW_SIZE_PNGS")) {  // to look at by hand
            engine::PngCodec::writeFile(shot, std::string(dir) + "/" + where + "-capture.png");
            engine::PngCodec::writeFile(app.render->framebuffer().toRgbImage(),
                                        std::string(dir) + "/" + where + "-frame.png");
        }
        EXPECT_LT(d.meanPerChannel, 6.0) << where;
        EXPECT_LT(d.farShare, 0.05) << where;  // edges of small pictures, and text
        // A capture between frames leaves the frames' own tracking alone: the next frame,
        // with nothing moved, draws nothing anew.
        app.render->drawFrame();
        EXPECT_TRUE(app.render->lastDamage().empty()) << where;
    };
    check("title");

    app.controllerIn<TitleController>("Title", "TitleController")->ActionSelectGame("Game0101");
    Game0101* game = nullptr;
    for (int i = 0; i < 600 && !game; ++i) {
        app.world->step();
        game = app.controllerIn<Game0101>("Game0101", "GameController");
    }
    ASSERT_NE(game, nullptr);
    app.world->advance(2.f);
    check("box game");
}

}  // namespace
