#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace Tamsel::Quillo14::art {

// Coverage 0..1 of each pixel of a window of a picture (image pixels, y down), which a painter
// fills in one colour (Painter::fill). Pieces drawn into it merge by maximum, so a stroke made
// of many pieces is filled once and its overlaps do not darken. Writes outside the window are
// dropped.
class CoverMask {
public:
    // The whole of a width × height picture.
    CoverMask(int width, int height) : CoverMask(0, 0, width, height) {}
    // The window from (left, top), width × height pixels.
    CoverMask(int left, int top, int width, int height)
        : left_(left),
          top_(top),
          width_(std::max(width, 0)),
          height_(std::max(height, 0)),
          cover_(static_cast<size_t>(width_) * height_, 0.f) {}

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The coverage at a pixel of the window (x, y relative to its left and top).
    float at(int x, int y) const { return cover_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<float>& cover() const { return cover_; }

    void clear() { std::fill(cover_.begin(), cover_.end(), 0.f); }
    // A capsule: the segment a-b widened to `width`, with round ends.
    void segment(engine::Vec2 a, engine::Vec2 b, float width);
    void disc(engine::Vec2 c, float radius);
    // The band between two radii (inner ≤ 0: a disc), its edges a pixel wide.
    void ring(engine::Vec2 c, float inner, float outer);
    // A glow: the coverage falls from 1 at the centre to nothing at the radius.
    void glow(engine::Vec2 c, float radius);
    // A shape given by its radius at each angle (radians, y down), such as a scalloped rosette.
    void radial(engine::Vec2 c, float maxRadius, const std::function<float(float)>& radiusAt);
    // A closed polygon (any winding, even-odd), 4 × 4 samples a pixel at its edges, over the
    // window's rows; its edges are cut at the window's sides.
    void polygon(const std::vector<engine::Vec2>& points);
    // The points of a star of `points` tips between the two radii, the first tip at `angle`
    // radians (0 = right, counter-clockwise on the screen), for polygon().
    static std::vector<engine::Vec2> starPoints(engine::Vec2 c, int points, float outer,
                                                float inner, float angle);

private:
    // Merges coverage into the pixel (x, y) of the picture, when it lies in the window.
    void merge(int x, int y, float coverage);

    int left_, top_, width_, height_;
    std::vector<float> cover_;
};

}  // namespace Tamsel::Quillo14::art
