#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/PixelOps.h"
#include "engine/render/TexelRuns.h"

namespace engine {

uint64_t Texture::nextVersion() {
    // Textures are written on worker threads too (pictures painted in strips).
    static std::atomic<uint64_t> counter{0};
    // Relaxed order is enough because only uniqueness matters, not the order of other writes. The
    // first value handed out is 1.
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Texture::prepareForDrawing() const {
    TexelRuns::cached(*this);
}

void Texture::touch() {
    runs_.reset();
    version_ = nextVersion();
}

Texture::Texture(int width, int height) {
    resize(width, height);
}

std::shared_ptr<Texture> Texture::create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, const uint8_t* rgba) {
    auto t = std::make_shared<Texture>();
    t->updateRgba(width, height, rgba);
    return t;
}

void Texture::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0u);
    touch();
}

void Texture::updateRgba(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        // Unusable input empties the texture instead of leaving the previous picture in place.
        resize(0, 0);
        return;
    }
    width_ = width;
    height_ = height;
    touch();
    const size_t n = static_cast<size_t>(width) * height;
    // No clearing is needed as the loop overwrites every pixel, and a frame of unchanged size
    // reuses the storage.
    pixels_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + i * 4;
        pixels_[i] = px::premultiply(p[0], p[1], p[2], p[3]);
    }
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    uint8_t s[4];
    // Eight-bit premultiplied values lose precision at low alpha, so the colour read back may
    // differ slightly from the one set.
    px::unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x], s);
    return Color::rgb(s[0], s[1], s[2], s[3]);
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = px::premultiply(c);
    // Every single pixel costs a version step and the cached runs; for bulk writes one data() call
    // does this once.
    touch();
}

void Texture::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), px::premultiply(c));
    touch();
}

}  // namespace engine
