#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One byte a target pixel: non-zero marks the pixel as inside a mask.
class Stencil {
public:
    Stencil() = default;
    Stencil(int width, int height) { resize(width, height); }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        // A negative side counts as zero, and inside() and set() then reject every coordinate.
        // Widening to size_t before multiplying keeps large sizes from overflowing int.
        bits_.assign(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0), 0);
    }
    void clear() { std::fill(bits_.begin(), bits_.end(), uint8_t{0}); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[index(x, y)] != 0;
    }
    void set(int x, int y, bool on) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[index(x, y)] = on ? 1 : 0;
    }
    // No bounds check: the caller keeps y within the height and stays within width() bytes.
    uint8_t* row(int y) { return bits_.data() + static_cast<size_t>(y) * width_; }
    const uint8_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * width_; }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bits_;
};

}  // namespace engine
