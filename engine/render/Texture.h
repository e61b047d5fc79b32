#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace engine {

struct TexelRuns;

enum class FilterMode { Bilinear, Point };

// An RGBA8 picture the renderer can sample and draw into (a sprite's texture, a glyph image, an
// off-screen target, the screen's framebuffer). Pixels are kept premultiplied by alpha, rows top
// first, so sampling and "over" blending stay exact at transparent edges; the accessors below
// speak straight (non-premultiplied) colour. A texture owned by a shared_ptr (create(),
// fromImage(), ...) can be drawn in a batch that holds it until drawn; others draw at once.
// Drawing a texture may note facts about its pixels in it: draw it from one thread at a time.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture() = default;
    Texture(int width, int height);  // transparent black
    static std::shared_ptr<Texture> create(int width, int height);
    // From a straight-alpha RGBA image (engine/image).
    static std::shared_ptr<Texture> fromImage(const Image& image);
    // From straight-alpha RGBA bytes, rows top first (4 bytes a pixel).
    static std::shared_ptr<Texture> fromRgba(int width, int height, const uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    void resize(int width, int height);  // contents become transparent black

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) { filter_ = f; }

    // Replaces the contents (size follows the image): video frames, decoded pictures.
    void update(const Image& image);
    void updateRgba(int width, int height, const uint8_t* rgba);

    // Straight colour of pixel (x, y), row 0 at the top; out of range reads as clear.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    void fill(Color c);

    // Straight-alpha RGBA copy.
    Image toImage() const;
    // RGB copy (alpha 255): the picture as it looks over black, which is the picture itself
    // when it is opaque (a camera cleared with a solid colour).
    Image toRgbImage() const;

    // Raw premultiplied pixels (bytes r, g, b, a in memory order), for the rasterizer. Draws
    // that read the texture keep facts about its pixels (where rows are clear) until the next
    // change: write through a pointer from a fresh non-const data() call, not one kept from
    // before such a draw.
    uint32_t* data() {
        touch();
        return pixels_.data();
    }
    const uint32_t* data() const { return pixels_.data(); }

    // Changes on every write access (a fresh data() call included) to a value no texture had
    // before, so (texture, version) tells whether a frame draws the same pixels again.
    uint64_t version() const { return version_; }

    // Works out now what the first draw of these pixels would (where their rows hold anything),
    // so the frame that first shows a picture made on another thread, before anything drew it,
    // does not. Call it before the texture is handed over.
    void prepareForDrawing() const;

private:
    friend struct TexelRuns;
    void touch();

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::string name_;
    mutable std::shared_ptr<const TexelRuns> runs_;  // made on first need
    uint64_t version_ = nextVersion();
    static uint64_t nextVersion();
};

}  // namespace engine
