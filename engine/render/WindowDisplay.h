#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// How frames reach the window.
enum class Presenter {
    // An accelerated SDL renderer: the changed rows are uploaded to a streaming texture, which
    // the GPU draws into the window.
    Gpu,
    // The changed rows are copied into the window's surface, and only those rows are sent to
    // the window. Where the GL driver is itself software (a virtual display), this costs a
    // fraction of going through it.
    Software,
};

// A resizable portrait SDL2 window that shows the emulated screen letterboxed (aspect kept,
// bars around). Frames are drawn at the letterbox's size in the window's pixels, so they are
// shown as they are; one of another size (the first after a resize) is scaled to fit. The
// presenter is chosen by what the machine has (see choosePresenter). The runtime owns SDL event
// polling; it maps window coordinates through windowToScreen and calls handleResize when the
// window changes size or has to be drawn again (the mapping is also refreshed on every present).
class WindowDisplay : public Display {
public:
    struct Mode {
        // Full screen at the display's size (the window manager's close still works).
        bool fullScreen = false;
        // The window's size; 0: fitted to the desktop (about 90% of its height at most).
        int width = 0, height = 0;
    };
    // Opens the window; null when there is no display or SDL cannot open one (the reason is
    // logged).
    static std::unique_ptr<WindowDisplay> open(int screenWidth, int screenHeight,
                                               const std::string& title, Mode mode);
    static std::unique_ptr<WindowDisplay> open(int screenWidth, int screenHeight,
                                               const std::string& title);
    // QUILLO14_PRESENTER=gpu|software decides; else SDL_RENDER_DRIVER=software asks for
    // software; else software when the machine has no GPU device or its GL driver renders in
    // software, the GPU otherwise. Needs the video subsystem.
    static Presenter choosePresenter();
    Presenter presenter() const { return presenter_; }
    // Frames shown, and the window rows the last one sent (all of them with the GPU).
    uint64_t framesShown() const { return shown_; }
    int rowsSent() const { return rowsSent_; }
    // The window pixels the last frame sent with the software presenter (the rectangles that
    // changed when the frame is shown as drawn, else whole rows).
    int64_t pixelsSent() const { return pixelsSent_; }
    ~WindowDisplay() override;
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    int drawWidth() const override { return drawWidth_; }
    int drawHeight() const override { return drawHeight_; }
    bool isVisible() const override { return true; }
    void present(const Texture& frame) override;
    void present(const Texture& frame, const RowSpans& changed) override;
    void presentAreas(const Texture& frame, const RowSpans& changed,
                      const std::vector<PixelRect>& areas) override;

    // A window point (SDL window coordinates, origin top-left) → emulated screen pixels, origin
    // top-left; nothing when the point is on a letterbox bar.
    std::optional<Vec2> windowToScreen(Vec2 windowPoint) const;
    // Where the emulated screen sits in the window (window coordinates).
    Rect viewport() const { return viewport_; }
    // The window changed size or lost its contents: the next present draws all of it.
    void handleResize();
    uint32_t windowId() const;
    SDL_Window* window() const { return window_; }

    // The letterbox of a screen of the given size centred in a window of the given size.
    static Rect letterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

private:
    WindowDisplay() = default;
    bool openGpu();
    bool openSoftware();
    void presentGpu(const Texture& frame, const RowSpans& changed);
    // areas: the changed rectangles inside `changed`, or null to go by the rows.
    void show(const Texture& frame, const RowSpans& changed, const std::vector<PixelRect>* areas);
    void presentSoftware(const Texture& frame, const RowSpans& changed,
                         const std::vector<PixelRect>* areas);
    // The letterbox in the window's pixels (they differ from window units on high-DPI screens).
    SDL_Rect pixelBox() const;

    Presenter presenter_ = Presenter::Gpu;
    bool stale_ = true;  // the window shows nothing we know of
    // The window surface whose black bars around the letterbox are filled and shown, and its
    // size and the letterbox then: later frames that change every row send the letterbox alone.
    const SDL_Surface* barsSurface_ = nullptr;
    int barsBox_[4] = {0, 0, 0, 0};  // x, y, w, h
    int barsWidth_ = 0, barsHeight_ = 0;
    uint64_t shown_ = 0;
    int rowsSent_ = 0;
    int64_t pixelsSent_ = 0;
    SDL_Surface* frameSurface_ = nullptr;  // the frame's own pixels, as a surface
    std::unique_ptr<class FrameScaler> scaler_;
    SDL_Surface* scaled_ = nullptr;  // a frame of another size scaled to the letterbox
    int width_ = 0, height_ = 0;
    int drawWidth_ = 0, drawHeight_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Rect viewport_;
};

}  // namespace engine
