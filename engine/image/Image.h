#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/image/Rgba8.h"

namespace engine {

// An RGBA8 pixel buffer: straight alpha, 4 bytes a pixel, rows packed without padding, row 0 at
// the top. The value type that moves pictures between the PNG codec, textures and captures.
class Image {
public:
    static constexpr int kChannels = 4;

    Image() = default;
    Image(int width, int height);  // transparent black; negative sizes become 0
    Image(int width, int height, Rgba8 fill);
    // Takes straight RGBA bytes; an rgba of the wrong size leaves the image empty.
    Image(int width, int height, std::vector<uint8_t> rgba);
    static Image fromRgba(int width, int height, const uint8_t* rgba);  // copies w*h*4 bytes
    static Image fromRgb(int width, int height, const uint8_t* rgb);    // copies w*h*3, alpha 255

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    size_t stride() const { return static_cast<size_t>(width_) * kChannels; }
    size_t byteSize() const { return pixels_.size(); }

    // Pixel (x, y), y = 0 the top row. Reads out of range give transparent black; writes out of
    // range are ignored, so drawing code need not clip.
    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 c);
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void fill(Rgba8 c);
    void fillRect(int x, int y, int w, int h, Rgba8 c);  // clipped to the image
    void resize(int width, int height);                  // contents become transparent black

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    std::span<uint8_t> row(int y);
    std::span<const uint8_t> row(int y) const;

    // Packed RGB bytes (alpha dropped), rows top first.
    std::vector<uint8_t> toRgb() const;
    // True when every pixel has alpha 255.
    bool isOpaque() const;

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
