/*
 * Implements a tightly packed RGBA buffer whose constructors settle one invariant: the byte vector
 * holds exactly width × height × 4 bytes, and an image without area has both sizes zero. The
 * pixel, row and conversion methods compute offsets from that invariant, after checking bounds
 * where a caller supplies coordinates. Filling goes through one clipped rectangle routine, and
 * resizing replaces the whole object.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Clamps before scaling so the narrowing cast cannot wrap, then rounds to nearest: 0.5 becomes
// 127.5 and is stored as 128.
Rgba8 Rgba8::fromColor(Color c) {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

namespace {
size_t pixelCount(int width, int height) {
    // Each factor is widened before multiplying, so the product is not computed in int.
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}
}  // namespace

Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(pixelCount(width_, height_) * kChannels, 0) {
    // A size such as 0 × 5 collapses to 0 × 0, so all images without area compare equal.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0, pixels_.clear();
}

Image::Image(int width, int height, Rgba8 c) : Image(width, height) {
    fill(c);
}

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    // Returning here leaves the member defaults, an empty image, and drops the bytes passed in.
    if (width <= 0 || height <= 0 || rgba.size() != pixelCount(width, height) * kChannels) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

Image Image::fromRgba(int width, int height, const uint8_t* rgba) {
    Image img(width, height);
    // A null source still yields an image of the requested size, left transparent black.
    if (!img.empty() && rgba) std::memcpy(img.pixels_.data(), rgba, img.pixels_.size());
    return img;
}

Image Image::fromRgb(int width, int height, const uint8_t* rgb) {
    Image img(width, height);
    if (img.empty() || !rgb) return img;
    const size_t n = pixelCount(img.width_, img.height_);
    uint8_t* out = img.pixels_.data();
    for (size_t i = 0; i < n; ++i) {
        out[i * 4 + 0] = rgb[i * 3 + 0];
        out[i * 4 + 1] = rgb[i * 3 + 1];
        out[i * 4 + 2] = rgb[i * 3 + 2];
        out[i * 4 + 3] = 255;
    }
    return img;
}

Rgba8 Image::pixel(int x, int y) const {
    if (!contains(x, y)) return {};
    // Pixel (2, 1) of a 10-wide image starts at byte (1 × 10 + 2) × 4 = 48.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * kChannels;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba8 c) {
    if (!contains(x, y)) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * kChannels;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Rgba8 c) {
    fillRect(0, 0, width_, height_, c);
}

void Image::fillRect(int x, int y, int w, int h, Rgba8 c) {
    // Clip in 64-bit so huge rectangles cannot overflow.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    // The right edge is exclusive. On an 8-wide image, x = -5 with w = 10 gives x0 = 0 and x1 = 5,
    // so columns 0 to 4 are filled. A negative w puts x1 below x0 or off the image and fills
    // nothing.
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width_);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (long long yy = y0; yy < y1; ++yy) {
        uint8_t* p = pixels_.data() + (static_cast<size_t>(yy) * width_ + x0) * kChannels;
        for (long long xx = x0; xx < x1; ++xx, p += kChannels) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

void Image::resize(int width, int height) {
    *this = Image(width, height);
}

std::span<uint8_t> Image::row(int y) {
    // An invalid row gives an empty span, so callers can test the result instead of the index.
    if (y < 0 || y >= height_) return {};
    return {pixels_.data() + static_cast<size_t>(y) * stride(), stride()};
}

std::span<const uint8_t> Image::row(int y) const {
    if (y < 0 || y >= height_) return {};
    return {pixels_.data() + static_cast<size_t>(y) * stride(), stride()};
}

std::vector<uint8_t> Image::toRgb() const {
    const size_t n = pixelCount(width_, height_);
    std::vector<uint8_t> rgb(n * 3);
    for (size_t i = 0; i < n; ++i) {
        rgb[i * 3 + 0] = pixels_[i * 4 + 0];
        rgb[i * 3 + 1] = pixels_[i * 4 + 1];
        rgb[i * 3 + 2] = pixels_[i * 4 + 2];
    }
    return rgb;
}

bool Image::isOpaque() const {
    // Starts at byte 3, the first alpha, and steps a pixel at a time. An empty image counts as
    // opaque because the loop never runs.
    for (size_t i = 3; i < pixels_.size(); i += kChannels)
        if (pixels_[i] != 255) return false;
    return true;
}

}  // namespace engine
