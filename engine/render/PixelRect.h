#pragma once

namespace engine {

// A pixel rectangle, half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const PixelRect&) const = default;
    PixelRect intersect(const PixelRect& o) const;
};

}  // namespace engine
