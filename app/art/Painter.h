#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace engine {
class Texture;
}

namespace Tamsel::Quillo14::art {

class CoverMask;

// A signed distance in pixels (negative inside the shape, positive outside) and the box
// outside of which it is surely positive.
struct Shape {
    std::function<float(float x, float y)> distance;
    engine::Rect bounds;
};

// Shapes in pixel coordinates (origin top-left, y down).
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float radius);
// A closed polygon (any winding; self-intersections follow the even-odd rule).
Shape polygon(std::vector<engine::Vec2> points);
// An open line through the points, `width` pixels thick with round ends.
Shape polyline(std::vector<engine::Vec2> points, float width);
Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg = -90);
Shape heart(float cx, float cy, float size);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// The part of `a` inside `b` (within a's box).
Shape intersect(Shape a, Shape b);
// The shape grown by `by` pixels (shrunk when negative); corners round off.
Shape grow(Shape s, float by);
Shape offset(Shape s, float dx, float dy);

// How a shape is coloured at a pixel.
using Paint = std::function<engine::Color(float x, float y)>;
Paint solid(engine::Color c);
// From `top` at y0 to `bottom` at y1 (clamped beyond).
Paint vertical(engine::Color top, engine::Color bottom, float y0, float y1);
Paint radial(engine::Color inner, engine::Color outer, float cx, float cy, float r);

// Straight-alpha colour from 0xRRGGBB.
engine::Color hex(unsigned rgb, float alpha = 1);
engine::Color mix(engine::Color a, engine::Color b, float t);

// Our own raster painter for the app's art: anti-aliased shapes composited "over", read out as a
// straight-alpha image. Drawing calls are recorded; image() rasterizes them in bands of rows on
// the engine's TaskPool (the threads the frames are drawn on), so a big picture needs neither a
// full-size float canvas nor one core.
//
// Coordinates are those of the drawing (the design's pixels). A painter may cover only a window
// of it (`origin`, the drawing point at the image's top-left) and sample it at `scale` image
// pixels per drawing pixel: smooth art (skies, mats, backdrops) painted at half scale costs a
// quarter of the memory and is drawn back at full size by the sprite.
class Painter {
public:
    Painter(int width, int height, float scale = 1.f, engine::Vec2 origin = {0, 0});
    // Starts from a straight-alpha picture, at its size.
    explicit Painter(const engine::Image& start);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The image's size in pixels (the window's size times the scale).
    int width() const { return w_; }
    int height() const { return h_; }
    float scale() const { return scale_; }

    void clear(engine::Color c);
    // Fills the shape. `soft` widens the anti-aliased edge (soft shadows, glows).
    void fill(const Shape& s, const Paint& p, float soft = 1.f);
    void fill(const Shape& s, engine::Color c, float soft = 1.f) { fill(s, solid(c), soft); }
    // Fills a colour as far as the mask covers each pixel (the mask is in image pixels).
    void fill(const CoverMask& mask, engine::Color c);
    // A straight-alpha picture (rendered text, say) with its top-left at image pixel (x, y),
    // its colours multiplied by `tint`.
    void picture(const engine::Image& src, int x, int y,
                 engine::Color tint = engine::Color::white());
    // An outline `width` pixels wide centred on the shape's edge.
    void stroke(const Shape& s, float width, engine::Color c);
    // A shape with a darker rim below it, a soft shadow and a glossy top: the look of every
    // button and card of the app.
    void bubble(const Shape& s, engine::Color base, float depth = 10.f, float outline = 0.f,
                engine::Color outlineColor = engine::Color::white());

    // How far (a share of the outline, 0 … 1) the outline of later text() calls reaches into
    // the closed counters of the letters (the holes of o, Q, ロ); 0, the default, keeps them open.
    void setCounterOutline(float share) { counterOutline_ = share; }
    // Text in the app's rounded proportional font, centred on (cx, cy), drawn a little bold,
    // with an outline (0: none). Characters are drawn one by one when `colors` has entries
    // (cycled), else all in `fill`. Main thread only (the font is): on a thread that refuses
    // text it throws std::logic_error.
    void text(const std::string& utf8, int pixelSize, float cx, float cy, engine::Color fill,
              float outline = 0.f, engine::Color outlineColor = engine::Color::white(),
              const std::vector<engine::Color>& colors = {}, float letterGap = 0.f);
    // The size text() would cover without outline.
    static engine::Vec2 measure(const std::string& utf8, int pixelSize);
    // The font file of the art's texts.
    static std::string fontPath();

    // A thread that paints pictures ahead of the scenes marks itself: text() refuses there, and
    // the picture is painted by whoever asks for it on the main thread.
    static void refuseTextOnThisThread(bool refused);

    // Everything drawn so far, on at most `threads` threads (0: all the engine's pool has).
    engine::Image image(int threads = 0) const;
    // The same pixels straight into a texture (no image in between: half the memory at once).
    std::shared_ptr<engine::Texture> texture(int threads = 0) const;

private:
    struct Command;  // one recorded drawing call
    struct Band;
    void drawGlyphs(const engine::Image& glyphs, float left, float top, engine::Color fill,
                    float bold, float outline, engine::Color outlineColor);
    void rasterize(Band& band) const;
    // Rasterizes band by band, handing each finished row (premultiplied floats) to `emit`;
    // rows come from several threads, each row once.
    void paint(const std::function<void(int y, const float* row)>& emit, int threads) const;

    int w_, h_;
    float scale_;
    float counterOutline_ = 0;
    engine::Vec2 origin_;
    std::vector<Command> commands_;
};

// Splits UTF-8 text into its characters (code points as strings).
std::vector<std::string> characters(const std::string& utf8);

}  // namespace Tamsel::Quillo14::art
