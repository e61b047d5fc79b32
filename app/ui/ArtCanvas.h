#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Tamsel::Quillo14 {

// A small anti-aliased painter for the art this app draws by code (the reward mark's frames,
// the stamps). Pixels are premultiplied floats while painting, rows top first, y down; every
// shape is blended "over" what is there. Coverage masks let a stroke made of many pieces be
// filled once, so its overlaps do not darken.
class ArtCanvas {
public:
    // Per-pixel coverage 0..1, the canvas's size; pieces are merged by maximum.
    struct Mask {
        int width = 0, height = 0;
        std::vector<float> cover;
        Mask(int w, int h) : width(w), height(h), cover(static_cast<size_t>(w) * h, 0.f) {}
        void clear() { std::fill(cover.begin(), cover.end(), 0.f); }
        // A capsule: the segment a-b widened to `width`, with round ends.
        void segment(engine::Vec2 a, engine::Vec2 b, float width);
        void disc(engine::Vec2 c, float radius);
    };

    ArtCanvas(int width, int height);
    // Starts from a straight-alpha picture.
    explicit ArtCanvas(const engine::Image& start);
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(engine::Color c = engine::Color::clear());
    void fill(const Mask& mask, engine::Color c);
    void disc(engine::Vec2 c, float radius, engine::Color color);
    // A ring between two radii.
    void ring(engine::Vec2 c, float inner, float outer, engine::Color color);
    // Soft glow: alpha falls from the centre to nothing at the radius.
    void glow(engine::Vec2 c, float radius, engine::Color color);
    // A shape given by its radius at each angle (radians, y down), such as a scalloped rosette.
    void radial(engine::Vec2 c, float maxRadius, const std::function<float(float)>& radiusAt,
                engine::Color color);
    // A closed polygon (any winding, even-odd), 4 × 4 samples a pixel at its edges.
    void polygon(const std::vector<engine::Vec2>& points, engine::Color color);
    // A star of `points` tips between the two radii, the first tip at `angle` radians (0 = right,
    // counter-clockwise on the screen).
    void star(engine::Vec2 c, int points, float outer, float inner, float angle,
              engine::Color color);
    // A straight-alpha picture (rendered text) with its top-left at (x, y), tinted.
    void image(const engine::Image& src, int x, int y, engine::Color tint = engine::Color::white());

    // Straight-alpha RGBA8.
    engine::Image toImage() const;

private:
    void blend(int x, int y, engine::Color c, float coverage);

    int width_, height_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace Tamsel::Quillo14
