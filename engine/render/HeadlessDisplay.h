#pragma once
#include "engine/render/Display.h"

namespace engine {

// No window: frames stay in the renderer's framebuffer (captures read them from there).
class HeadlessDisplay : public Display {
public:
    HeadlessDisplay(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Frames drawn at another size than the screen's, as a window would show them (tests);
    // 0 × 0: the screen's.
    int drawWidth() const override { return drawWidth_ > 0 ? drawWidth_ : width_; }
    int drawHeight() const override { return drawHeight_ > 0 ? drawHeight_ : height_; }
    void setDrawSize(int width, int height) {
        drawWidth_ = width;
        drawHeight_ = height;
    }
    bool isVisible() const override { return false; }
    using Display::present;
    void present(const Texture&) override { ++presented_; }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int presentedFrames() const { return presented_; }

private:
    int width_, height_;
    int drawWidth_ = 0, drawHeight_ = 0;
    int presented_ = 0;
};

}  // namespace engine
