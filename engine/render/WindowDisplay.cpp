#include "engine/render/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/render/FrameScaler.h"
#include "engine/render/TextureRows.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/WebCanvas.h"
#endif

namespace engine {

// The smaller of the two ratios makes both sides fit. A 1080x1920 screen in a 1000x960 window
// scales by min(0.93, 0.5) = 0.5 to 540x960, with bars of 230 left and right. Sizes of zero or
// less return early, before the divisions.
Rect WindowDisplay::letterbox(int screenWidth, int screenHeight, int windowWidth,
                              int windowHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    const float scale = std::min(static_cast<float>(windowWidth) / screenWidth,
                                 static_cast<float>(windowHeight) / screenHeight);
    const float w = screenWidth * scale, h = screenHeight * scale;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

namespace {

// Rows of the frame one piece of the copy to the window's surface takes.
constexpr int kPresentBandRows = 128;

// A null name counts as software. Substrings are matched because the renderer string usually
// carries version details after the driver's name.
bool softwareGlName(const char* name) {
    if (!name) return true;
    const std::string n = name;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// What the GL driver says it is, from a hidden window of its own; empty when GL cannot start.
std::string glRendererName() {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    // Creating the context also makes it current, which glGetString needs to answer.
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // The driver owns the returned string, so it is copied into name before the context goes.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}

// Looks for a render node such as renderD128. With the error_code, a directory that cannot be
// opened gives an empty loop instead of an exception.
bool hasGpuDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

// The checks run from cheap to costly, and the first that decides wins. A QUILLO14_PRESENTER value
// other than the two known words falls through to the automatic choice.
Presenter WindowDisplay::choosePresenter() {
    const char* forced = std::getenv("QUILLO14_PRESENTER");
    if (forced && std::string(forced) == "gpu") return Presenter::Gpu;
    if (forced && std::string(forced) == "software") return Presenter::Software;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && std::string(driver) == "software") return Presenter::Software;
    // SDL's offscreen and dummy drivers have no GL to speak of.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) != "x11" && std::string(video) != "wayland")
        return Presenter::Software;
    // Tested before glRendererName(), which has to create a window and start GL.
    if (!hasGpuDevice()) return Presenter::Software;
    const std::string gl = glRendererName();
    return gl.empty() || softwareGlName(gl.c_str()) ? Presenter::Software : Presenter::Gpu;
}

std::unique_ptr<WindowDisplay> WindowDisplay::open(int screenWidth, int screenHeight,
                                                   const std::string& title) {
    return open(screenWidth, screenHeight, title, Mode{});
}

std::unique_ptr<WindowDisplay> WindowDisplay::open(int screenWidth, int screenHeight,
                                                   const std::string& title, Mode mode) {
    if (screenWidth <= 0 || screenHeight <= 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warn("WindowDisplay: no display: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowDisplay> d(new WindowDisplay());
    d->width_ = screenWidth;
    d->height_ = screenHeight;
    d->presenter_ = choosePresenter();

#ifdef __EMSCRIPTEN__
    // A page's canvas holds the screen pixel for pixel; the page scales it to fit.
    const int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int ww = screenWidth, wh = screenHeight;
    const Uint32 flags = 0;
    (void)mode;
#else
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, ww = mode.width, wh = mode.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode.fullScreen) {
        // At the display's own size and place, so it fills the screen also where no window
        // manager carries the full-screen request out.
        SDL_Rect bounds{0, 0, 1280, 800};
        SDL_GetDisplayBounds(0, &bounds);
        x = bounds.x;
        y = bounds.y;
        ww = bounds.w;
        wh = bounds.h;
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI;
    } else if (ww <= 0 || wh <= 0) {
        // Fit the portrait screen into the desktop with a margin.
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        float scale =
            std::min({0.9f * usable.h / screenHeight, 0.9f * usable.w / screenWidth, 1.f});
        ww = std::max(1, static_cast<int>(screenWidth * scale));
        wh = std::max(1, static_cast<int>(screenHeight * scale));
    }
#endif

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    d->window_ = SDL_CreateWindow(title.c_str(), x, y, ww, wh, flags);
    if (!d->window_) {
        Log::warn("WindowDisplay: cannot open a window: {}", SDL_GetError());
        return nullptr;  // the destructor releases the video subsystem
    }
    bool ready = d->presenter_ == Presenter::Gpu && d->openGpu();
    if (!ready) {
        d->presenter_ = Presenter::Software;
        ready = d->openSoftware();
    }
    if (!ready) return nullptr;
    d->handleResize();
    std::string how = "software presenter";
    SDL_RendererInfo info;
    if (d->renderer_ && SDL_GetRendererInfo(d->renderer_, &info) == 0) how = info.name;
    SDL_GetWindowSize(d->window_, &ww, &wh);
    Log::info("WindowDisplay: {}x{} screen in a {}x{} {}window, renderer {}", screenWidth,
              screenHeight, ww, wh, mode.fullScreen ? "full-screen " : "", how);
    return d;
}

bool WindowDisplay::openGpu() {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::warn("WindowDisplay: no accelerated renderer: {}", SDL_GetError());
        return false;
    }
    // ABGR8888 is bytes r, g, b, a in memory on little-endian machines: our framebuffer layout.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (!texture_) {
        Log::warn("WindowDisplay: no streaming texture: {}", SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = width_;
    textureHeight_ = height_;
    return true;
}

bool WindowDisplay::openSoftware() {
    scaler_ = std::make_unique<FrameScaler>();
    // Otherwise SDL may put the window's surface on a GL texture (and start GL to find out).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
        Log::warn("WindowDisplay: no window surface: {}", SDL_GetError());
        return false;
    }
    return true;
}

WindowDisplay::~WindowDisplay() {
    if (scaled_) SDL_FreeSurface(scaled_);
    if (frameSurface_) SDL_FreeSurface(frameSurface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Rect WindowDisplay::pixelBox() const {
    int pw = 0, ph = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    else
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    const Rect box = letterbox(width_, height_, pw, ph);
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width + 0.5f),
            static_cast<int>(box.height + 0.5f)};
}

void WindowDisplay::handleResize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    viewport_ = letterbox(width_, height_, ww, wh);
    const SDL_Rect box = pixelBox();
    drawWidth_ = std::max(box.w, 1);
    drawHeight_ = std::max(box.h, 1);
    stale_ = true;
}

uint32_t WindowDisplay::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// Undoes the letterbox: with the viewport at (230, 0) sized 540x960 for a 1080x1920 screen, window
// point (500, 480) gives (270 * 1080 / 540, 480 * 1920 / 960) = (540, 960).
std::optional<Vec2> WindowDisplay::windowToScreen(Vec2 p) const {
    if (viewport_.width <= 0 || viewport_.height <= 0) return std::nullopt;
    if (!viewport_.contains(p)) return std::nullopt;
    return Vec2{(p.x - viewport_.x) * width_ / viewport_.width,
                (p.y - viewport_.y) * height_ / viewport_.height};
}

void WindowDisplay::present(const Texture& frame) {
    present(frame, {{0, height_}});
}

void WindowDisplay::present(const Texture& frame, const RowSpans& changed) {
    show(frame, changed, nullptr);
}

void WindowDisplay::presentAreas(const Texture& frame, const RowSpans& changed,
                                 const std::vector<PixelRect>& areas) {
    show(frame, changed, &areas);
}

void WindowDisplay::show(const Texture& frame, const RowSpans& changed,
                         const std::vector<PixelRect>* areas) {
    if (frame.width() <= 0 || frame.height() <= 0) return;
    if (changed.empty() && !stale_) return;  // the window still shows this frame
    const bool whole = stale_;
    if (whole) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        viewport_ = letterbox(width_, height_, ww, wh);
    }
    stale_ = false;
    ++shown_;
    const RowSpans all{{0, frame.height()}};
    if (presenter_ == Presenter::Gpu)
        presentGpu(frame, whole ? all : changed);
    else
        presentSoftware(frame, whole ? all : changed, whole ? nullptr : areas);
}

void WindowDisplay::presentGpu(const Texture& frame, const RowSpans& changed) {
    const int fw = frame.width(), fh = frame.height();
    RowSpans rows = changed;
    if (fw != textureWidth_ || fh != textureHeight_) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STREAMING, fw, fh);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = t;
        textureWidth_ = fw;
        textureHeight_ = fh;
        rows = {{0, fh}};
    }
    for (const RowSpan& r : rows) {
        const int y0 = std::clamp(r.y0, 0, fh), y1 = std::clamp(r.y1, 0, fh);
        if (y1 <= y0) continue;
        const SDL_Rect band{0, y0, fw, y1 - y0};
        SDL_UpdateTexture(texture_, &band, frame.data() + static_cast<size_t>(y0) * fw, fw * 4);
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect dst = pixelBox();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    rowsSent_ = oh;
}

void WindowDisplay::presentSoftware(const Texture& frame, const RowSpans& changed,
                                    const std::vector<PixelRect>* areas) {
#ifdef __EMSCRIPTEN__
    // The page's canvas has the frame's size (the page scales it): the rows go there directly.
    if (const int rows = WebCanvas::present(frame, changed); rows > 0) {
        rowsSent_ = rows;
        return;
    }
#endif
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // anew: a resize replaces it
    if (!surface) return;
    const Rect box = letterbox(width_, height_, surface->w, surface->h);
    const SDL_Rect dst{static_cast<int>(box.x), static_cast<int>(box.y),
                       static_cast<int>(box.width + 0.5f), static_cast<int>(box.height + 0.5f)};
    if (dst.w <= 0 || dst.h <= 0) return;
    const int fw = frame.width(), fh = frame.height();
    std::vector<SDL_Rect> sent;
    rowsSent_ = 0;
    pixelsSent_ = 0;
    const bool whole = changed.size() == 1 && changed[0].y0 <= 0 && changed[0].y1 >= fh;
    // Every row: the whole window goes, black bars and all, unless the bars are on the screen
    // already (a fade changes every row of the letterbox, never the bars).
    const bool barsShown = areas && surface == barsSurface_ && surface->w == barsWidth_ &&
                           surface->h == barsHeight_ && dst.x == barsBox_[0] &&
                           dst.y == barsBox_[1] && dst.w == barsBox_[2] && dst.h == barsBox_[3];
    const bool all = whole && !barsShown;
    if (all) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        sent.push_back({0, 0, surface->w, surface->h});
        barsSurface_ = surface;
        barsWidth_ = surface->w;
        barsHeight_ = surface->h;
        barsBox_[0] = dst.x;
        barsBox_[1] = dst.y;
        barsBox_[2] = dst.w;
        barsBox_[3] = dst.h;
    }
    // Drawn at the letterbox's size: the rows go as they are. Otherwise (the window changed
    // size since the frame was drawn) they are scaled to it first.
    const bool fits = fw == dst.w && fh == dst.h;
    SDL_Surface* from = nullptr;
    if (fits) {
        if (scaled_) SDL_FreeSurface(scaled_);
        scaled_ = nullptr;
        // The frame's pixels seen as a surface: made again only when they move or resize.
        if (!frameSurface_ || frameSurface_->pixels != frame.data() || frameSurface_->w != fw ||
            frameSurface_->h != fh) {
            if (frameSurface_) SDL_FreeSurface(frameSurface_);
            frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(frame.data()), fw, fh, 32, fw * 4, SDL_PIXELFORMAT_ABGR8888);
            if (frameSurface_) SDL_SetSurfaceBlendMode(frameSurface_, SDL_BLENDMODE_NONE);
        }
        from = frameSurface_;
    } else {
        if (scaler_->dstWidth() != dst.w || scaler_->dstHeight() != dst.h || !scaled_) {
            if (scaled_) SDL_FreeSurface(scaled_);
            scaled_ = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ABGR8888);
        }
        scaler_->setSizes(fw, fh, dst.w, dst.h);
        from = scaled_;
    }
    if (!from) return;
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const uint32_t format = surface->format->format;
    if (fits && areas && !whole) {
        // Shown as drawn: only the rectangles that changed go, not the whole width of their rows.
        RowSpans rows;
        for (const PixelRect& a : *areas) {
            const int x0 = std::clamp(a.x0, 0, fw), x1 = std::clamp(a.x1, 0, fw);
            const int y0 = std::clamp(a.y0, 0, fh), y1 = std::clamp(a.y1, 0, fh);
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
            SDL_Rect to{dst.x + x0, dst.y + y0, x1 - x0, y1 - y0};
            SDL_BlitSurface(from, &part, surface, &to);  // converts to the window's format
            sent.push_back(to);
            addRows(rows, {{y0, y1}});
        }
        for (const RowSpan& r : rows) rowsSent_ += r.y1 - r.y0;
        for (const SDL_Rect& r : sent) pixelsSent_ += static_cast<int64_t>(r.w) * r.h;
        if (!sent.empty())
            SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
        return;
    }
    if (fits && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
        !SDL_MUSTLOCK(surface)) {
        // The usual window surface: its rows are written directly, in bands on the engine's
        // pool (a generic blit converts a full frame's 1.7 million pixels one by one, ~4 ms).
        struct Job {
            const Texture* frame;
            uint32_t* pixels;
            int pitch;
            bool alpha;
            std::vector<RowSpan> bands;
        } job{&frame,
              static_cast<uint32_t*>(surface->pixels) +
                  static_cast<size_t>(dst.y) * (surface->pitch / 4) + dst.x,
              surface->pitch / 4,
              format == SDL_PIXELFORMAT_ARGB8888,
              {}};
        for (const RowSpan& r : changed) {
            const int y0 = std::clamp(r.y0, 0, fh), y1 = std::clamp(r.y1, 0, fh);
            for (int y = y0; y < y1; y += kPresentBandRows)
                job.bands.push_back({y, std::min(y1, y + kPresentBandRows)});
            if (y1 > y0 && !all) sent.push_back({dst.x, dst.y + y0, dst.w, y1 - y0});
        }
        auto copyBand = [](void* context, int index) {
            const Job& j = *static_cast<const Job*>(context);
            const RowSpan& b = j.bands[static_cast<size_t>(index)];
            copyXrgbRows(*j.frame, b.y0, b.y1, j.pixels, j.pitch, j.alpha);
        };
        const int count = static_cast<int>(job.bands.size());
        if (count > 1)
            TaskPool::shared().run(count, copyBand, &job);
        else if (count == 1)
            copyBand(&job, 0);
        for (const SDL_Rect& r : sent) {
            rowsSent_ += r.h;
            pixelsSent_ += static_cast<int64_t>(r.w) * r.h;
        }
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
        return;
    }
    for (const RowSpan& r : changed) {
        RowSpan rows{std::clamp(r.y0, 0, fh), std::clamp(r.y1, 0, fh)};
        if (!fits) {
            rows = scaler_->dstRowsFor(rows);
            if (rows.y1 > rows.y0)
                scaler_->scaleRows(frame.data(), static_cast<uint32_t*>(scaled_->pixels),
                                   scaled_->pitch / 4, rows.y0, rows.y1);
        }
        if (rows.y1 <= rows.y0) continue;
        SDL_Rect part{0, rows.y0, dst.w, rows.y1 - rows.y0};
        SDL_Rect to{dst.x, dst.y + rows.y0, dst.w, rows.y1 - rows.y0};
        SDL_BlitSurface(from, &part, surface, &to);  // converts to the window's format
        if (!all) sent.push_back(to);
    }
    for (const SDL_Rect& r : sent) {
        rowsSent_ += r.h;
        pixelsSent_ += static_cast<int64_t>(r.w) * r.h;
    }
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

}  // namespace engine
