#include "engine/render/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Rect WindowDisplay::letterbox(int screenWidth, int screenHeight, int windowWidth,
                              int windowHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    const float scale = std::min(static_cast<float>(windowWidth) / screenWidth,
                                 static_cast<float>(windowHeight) / screenHeight);
    const float w = screenWidth * scale, h = screenHeight * scale;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

std::unique_ptr<WindowDisplay> WindowDisplay::open(int screenWidth, int screenHeight,
                                                   const std::string& title) {
    if (screenWidth <= 0 || screenHeight <= 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warn("WindowDisplay: no display: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowDisplay> d(new WindowDisplay());
    d->width_ = screenWidth;
    d->height_ = screenHeight;

    // Fit the portrait screen into the desktop with a margin.
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    float scale = std::min({0.9f * usable.h / screenHeight, 0.9f * usable.w / screenWidth, 1.f});
    const int ww = std::max(1, static_cast<int>(screenWidth * scale));
    const int wh = std::max(1, static_cast<int>(screenHeight * scale));

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                  wh, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
        Log::warn("WindowDisplay: cannot open a window: {}", SDL_GetError());
        return nullptr;  // the destructor releases the video subsystem
    }
    d->renderer_ =
        SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        Log::warn("WindowDisplay: no renderer: {}", SDL_GetError());
        return nullptr;
    }
    // ABGR8888 is bytes r, g, b, a in memory on little-endian machines: our framebuffer layout.
    d->texture_ = SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_ABGR8888,
                                    SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    if (!d->texture_) {
        Log::warn("WindowDisplay: no streaming texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(d->texture_, SDL_BLENDMODE_NONE);
    d->handleResize();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0)
        Log::info("WindowDisplay: {}x{} screen in a {}x{} window, renderer {}", screenWidth,
                  screenHeight, ww, wh, info.name);
    return d;
}

WindowDisplay::~WindowDisplay() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowDisplay::handleResize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    viewport_ = letterbox(width_, height_, ww, wh);
}

uint32_t WindowDisplay::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

std::optional<Vec2> WindowDisplay::windowToScreen(Vec2 p) const {
    if (viewport_.width <= 0 || viewport_.height <= 0) return std::nullopt;
    if (!viewport_.contains(p)) return std::nullopt;
    return Vec2{(p.x - viewport_.x) * width_ / viewport_.width,
                (p.y - viewport_.y) * height_ / viewport_.height};
}

void WindowDisplay::present(const Texture& frame) {
    if (frame.width() != width_ || frame.height() != height_) return;
    handleResize();
    SDL_UpdateTexture(texture_, nullptr, frame.data(), width_ * 4);
    // The renderer works in output pixels, which differ from window units on high-DPI screens.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const Rect box = letterbox(width_, height_, ow, oh);
    const SDL_Rect dst{static_cast<int>(box.x), static_cast<int>(box.y),
                       static_cast<int>(box.width + 0.5f), static_cast<int>(box.height + 0.5f)};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
