#pragma once
#include "engine/render/Display.h"

namespace engine {

// No window: frames stay in the renderer's framebuffer (captures read them from there).
class HeadlessDisplay : public Display {
public:
    HeadlessDisplay(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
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
    int presented_ = 0;
};

}  // namespace engine
