#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A resizable portrait SDL2 window that shows the emulated screen letterboxed (aspect kept,
// bars around). Frames are uploaded to a streaming texture and drawn by an SDL renderer
// (accelerated when available, software otherwise). The runtime owns SDL event polling; it maps
// window coordinates through windowToScreen and calls handleResize on window size changes (the
// mapping is also refreshed on every present).
class WindowDisplay : public Display {
public:
    // Opens the window sized to fit the desktop (about 90% of its height at most); null when
    // there is no display or SDL cannot open one (the reason is logged).
    static std::unique_ptr<WindowDisplay> open(int screenWidth, int screenHeight,
                                               const std::string& title);
    ~WindowDisplay() override;
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool isVisible() const override { return true; }
    using Display::present;
    void present(const Texture& frame) override;

    // A window point (SDL window coordinates, origin top-left) → emulated screen pixels, origin
    // top-left; nothing when the point is on a letterbox bar.
    std::optional<Vec2> windowToScreen(Vec2 windowPoint) const;
    // Where the emulated screen sits in the window (window coordinates).
    Rect viewport() const { return viewport_; }
    void handleResize();
    uint32_t windowId() const;
    SDL_Window* window() const { return window_; }

    // The letterbox of a screen of the given size centred in a window of the given size.
    static Rect letterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

private:
    WindowDisplay() = default;
    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Rect viewport_;
};

}  // namespace engine
