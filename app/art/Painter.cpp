#include "app/art/Painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "app/art/CoverMask.h"
#include "app/art/SolidPaint.h"
#include "app/art/VerticalPaint.h"
#include "engine/core/TaskPool.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14::art {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Rows a band of the rasterizer covers: small enough that a band's float pixels stay in cache,
// many enough that a few threads share a picture evenly.
constexpr int kBandRows = 32;

// Set on a thread that paints pictures ahead of the scenes: text is refused there.
thread_local bool tTextRefused = false;

Rect inflate(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Squared distances to the nearest marked sample along one line (Felzenszwalb–Huttenlocher).
void edt1d(const std::vector<double>& f, std::vector<double>& d, int n, std::vector<int>& v,
           std::vector<double>& z) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    auto meet = [&](int q, int p) { return ((f[q] + q * q) - (f[p] + p * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

// Euclidean distance of every pixel to the nearest pixel whose alpha is at least one half.
std::vector<float> distanceField(const std::vector<float>& alpha, int w, int h) {
    constexpr double big = 1e12;
    std::vector<double> grid(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = alpha[i] >= 128.f / 255.f ? 0.0 : big;
    int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
        edt1d(f, d, h, v, z);
        for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    std::vector<float> out(grid.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[y * w + x];
        edt1d(f, d, w, v, z);
        for (int x = 0; x < w; ++x) out[y * w + x] = static_cast<float>(std::sqrt(d[x]));
    }
    return out;
}

// Marks the glyphs' closed counters (the holes of ロ, o, A): pixels off the glyphs that no path
// off the glyphs joins to the border. Bold growth stays out of them, and the outline too unless
// the text asks for a rim inside them, so a counter keeps showing what lies below instead of
// filling up.
std::vector<uint8_t> closedCounters(const std::vector<float>& cover, int w, int h) {
    const auto off = [&](size_t i) { return cover[i] < 0.5f; };
    std::vector<uint8_t> outside(cover.size(), 0);
    std::vector<size_t> stack;
    auto push = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (!outside[i] && off(i)) {
            outside[i] = 1;
            stack.push_back(i);
        }
    };
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        if (x > 0) push(x - 1, y);
        if (x + 1 < w) push(x + 1, y);
        if (y > 0) push(x, y - 1);
        if (y + 1 < h) push(x, y + 1);
    }
    std::vector<uint8_t> counter(cover.size(), 0);
    for (size_t i = 0; i < cover.size(); ++i) counter[i] = off(i) && !outside[i];
    return counter;
}

// The font is not made for several threads; text is laid out where it is drawn (one thread),
// but a painter on another thread must not meet a painter on this one inside it.
std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// ---------------------------------------------------------------- painter

namespace {

// Text ready to composite: the glyphs' coverage with room around it, and each pixel's distance
// to the glyphs, from which the bold face and the outline grow.
struct GlyphLayer {
    int left = 0, top = 0, width = 0, height = 0;  // image pixels
    std::vector<float> cover;
    // Grown from the cover when the painter rasterizes, not where the text is laid out: the
    // layout needs the font (one thread), this does not and is the larger share of the cost.
    mutable std::vector<float> distance;
    mutable std::vector<uint8_t> counter;  // closed counters (empty without growth)
    bool grows = false;
    Color fill, outlineColor;
    float bold = 0, outline = 0;
    float counterOutline = 0;  // how far the outline reaches into a counter

    float coverage(size_t i, float grownBy) const {
        float cov = cover[i];
        if (grownBy > 0 && !counter.empty() && counter[i])
            grownBy = grownBy > bold ? std::min(grownBy - bold, counterOutline) : 0.f;
        if (grownBy > 0) cov = std::max(cov, std::clamp(grownBy + 0.5f - distance[i], 0.f, 1.f));
        return cov;
    }
};

}  // namespace

struct Painter::Command {
    enum class Kind { Clear, Fill, Text, Mask, Picture, Start } kind = Kind::Fill;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the image pixels it may touch, half-open
    Color color;                         // clear
    Shape shape;                         // fill
    Paint paint;
    float softPx = 1;
    std::shared_ptr<const GlyphLayer> text;
    std::shared_ptr<const CoverMask> mask;       // mask
    std::shared_ptr<const engine::Image> image;  // picture, start
    int left = 0, top = 0;                       // picture: where its top-left goes
};

// A strip of rows being rasterized: premultiplied r, g, b, a floats.
struct Painter::Band {
    int y0 = 0, y1 = 0;
    std::vector<float> px;
};

namespace {

inline void blend(float* p, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

}  // namespace

Painter::Painter(int width, int height, float scale, Vec2 origin)
    : w_(std::max(static_cast<int>(std::lround(width * scale)), 1)),
      h_(std::max(static_cast<int>(std::lround(height * scale)), 1)),
      scale_(scale > 0 ? scale : 1.f),
      origin_(origin) {}

Painter::Painter(const engine::Image& start) : Painter(start.width(), start.height()) {
    Command cmd;
    cmd.kind = Command::Kind::Start;
    cmd.x1 = std::min(w_, start.width());
    cmd.y1 = std::min(h_, start.height());
    cmd.image = std::make_shared<const engine::Image>(start);
    commands_.push_back(std::move(cmd));
}

Painter::~Painter() = default;

void Painter::fill(const CoverMask& mask, Color c) {
    Command cmd;
    cmd.kind = Command::Kind::Mask;
    cmd.x0 = std::max(0, mask.left());
    cmd.y0 = std::max(0, mask.top());
    cmd.x1 = std::min(w_, mask.left() + mask.width());
    cmd.y1 = std::min(h_, mask.top() + mask.height());
    if (cmd.x0 >= cmd.x1 || cmd.y0 >= cmd.y1) return;
    cmd.color = c;
    cmd.mask = std::make_shared<const CoverMask>(mask);
    commands_.push_back(std::move(cmd));
}

void Painter::picture(const engine::Image& src, int x, int y, Color tint) {
    Command cmd;
    cmd.kind = Command::Kind::Picture;
    cmd.x0 = std::max(0, x);
    cmd.y0 = std::max(0, y);
    cmd.x1 = std::min(w_, x + src.width());
    cmd.y1 = std::min(h_, y + src.height());
    if (cmd.x0 >= cmd.x1 || cmd.y0 >= cmd.y1) return;
    cmd.left = x;
    cmd.top = y;
    cmd.color = tint;
    cmd.image = std::make_shared<const engine::Image>(src);
    commands_.push_back(std::move(cmd));
}

void Painter::clear(Color c) {
    Command cmd;
    cmd.kind = Command::Kind::Clear;
    cmd.x1 = w_;
    cmd.y1 = h_;
    cmd.color = c;
    commands_.push_back(std::move(cmd));
}

void Painter::fill(const Shape& s, const Paint& paint, float soft) {
    const float softPx = std::max(soft * scale_, 1.f);
    // The shape's box in image pixels, widened by the soft edge.
    const Rect b = s.bounds;
    const float pad = std::ceil(softPx) + 1.f;
    Command cmd;
    cmd.x0 = std::max(0, static_cast<int>(std::floor((b.x - origin_.x) * scale_ - pad)));
    cmd.y0 = std::max(0, static_cast<int>(std::floor((b.y - origin_.y) * scale_ - pad)));
    cmd.x1 = std::min(w_, static_cast<int>(std::ceil((b.xMax() - origin_.x) * scale_ + pad)));
    cmd.y1 = std::min(h_, static_cast<int>(std::ceil((b.yMax() - origin_.y) * scale_ + pad)));
    if (cmd.x0 >= cmd.x1 || cmd.y0 >= cmd.y1) return;
    cmd.shape = s;
    cmd.paint = paint;
    cmd.softPx = softPx;
    commands_.push_back(std::move(cmd));
}

void Painter::stroke(const Shape& s, float width, Color c) {
    Shape ring{
        [d = s.distance, half = width / 2](float x, float y) { return std::abs(d(x, y)) - half; },
        inflate(s.bounds, width / 2)};
    fill(ring, c);
}

void Painter::bubble(const Shape& s, Color base, float depth, float outline, Color outlineColor) {
    Color dark = mix(base, engine::Color::black(), 0.28f);
    Color light = mix(base, engine::Color::white(), 0.35f);
    float top = s.bounds.y, bottom = s.bounds.yMax();
    // Soft shadow, the darker rim, then the face with a light top.
    fill(offset(s, 0, depth * 0.9f + 4), Color{0, 0, 0, 0.22f}, depth * 0.9f + 2);
    if (outline > 0) fill(grow(offset(s, 0, depth), outline), outlineColor);
    fill(offset(s, 0, depth), dark);
    if (outline > 0) fill(grow(s, outline), outlineColor);
    fill(s, vertical(light, base, top, top + (bottom - top) * 0.6f));
    // The gloss: a pale band across the upper part.
    Shape gloss = roundRect(s.bounds.x + s.bounds.width * 0.12f, top + s.bounds.height * 0.07f,
                            s.bounds.width * 0.76f, s.bounds.height * 0.2f, s.bounds.height * 0.1f);
    fill(Shape{[g = gloss.distance, d = s.distance](float x, float y) {
                   return std::max(g(x, y), d(x, y) + 6);
               },
               gloss.bounds},
         Color{1, 1, 1, 0.28f}, 3);
}

std::string Painter::fontPath() {
    // A real bold face keeps the letters' openings (a grown thin face closes G into 6); else
    // the proportional cut of the default face, which reads better in big display texts.
    static const std::string path = [] {
        std::string def = engine::Font::defaultPath();
        if (engine::Font::isBold(engine::Font::boldPath())) return engine::Font::boldPath();
        auto slash = def.rfind('/');
        std::string proportional =
            (slash == std::string::npos ? std::string() : def.substr(0, slash + 1)) +
            "VL-PGothic-Regular.ttf";
        std::error_code ec;
        return std::filesystem::exists(proportional, ec) ? proportional : def;
    }();
    return path;
}

engine::Vec2 Painter::measure(const std::string& utf8, int pixelSize) {
    std::lock_guard lock(fontMutex());
    return engine::Font::load(fontPath(), pixelSize)->measure(utf8);
}

void Painter::drawGlyphs(const engine::Image& glyphs, float left, float top, Color fillColor,
                         float bold, float outline, Color outlineColor) {
    if (glyphs.empty()) return;
    auto layer = std::make_shared<GlyphLayer>();
    const int pad = static_cast<int>(std::ceil(outline + bold)) + 2;
    layer->width = glyphs.width() + 2 * pad;
    layer->height = glyphs.height() + 2 * pad;
    layer->left = static_cast<int>(std::lround(left)) - pad;
    layer->top = static_cast<int>(std::lround(top)) - pad;
    layer->cover.assign(static_cast<size_t>(layer->width) * layer->height, 0.f);
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            layer->cover[static_cast<size_t>(y + pad) * layer->width + x + pad] =
                glyphs.pixel(x, y).a / 255.f;
    layer->grows = outline + bold > 0;
    layer->counterOutline = outline * counterOutline_;
    layer->fill = fillColor;
    layer->outlineColor = outlineColor;
    layer->bold = bold;
    layer->outline = outline;

    Command cmd;
    cmd.kind = Command::Kind::Text;
    cmd.x0 = std::max(0, layer->left);
    cmd.y0 = std::max(0, layer->top);
    cmd.x1 = std::min(w_, layer->left + layer->width);
    cmd.y1 = std::min(h_, layer->top + layer->height);
    if (cmd.x0 >= cmd.x1 || cmd.y0 >= cmd.y1) return;
    cmd.text = std::move(layer);
    commands_.push_back(std::move(cmd));
}

void Painter::text(const std::string& utf8, int pixelSize, float cx, float cy, Color fillColor,
                   float outline, Color outlineColor, const std::vector<Color>& colors,
                   float letterGap) {
    // Laid out at the image's own scale, so small pictures get crisp small glyphs.
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize * scale_)));
    const float px = (cx - origin_.x) * scale_, py = (cy - origin_.y) * scale_;
    static const bool realBold = engine::Font::isBold(fontPath());
    const float bold = realBold ? 0.f : pixelSize * 0.03f * scale_;
    outline *= scale_;
    letterGap *= scale_;
    engine::TextStyle style;
    style.color = engine::Color::white();
    // The engine's fonts belong to the main thread: a picture with text painted ahead fails
    // there and is painted by the scene that asks for it.
    if (tTextRefused) throw std::logic_error("text in a picture painted ahead");
    std::unique_lock lock(fontMutex());
    auto font = engine::Font::load(fontPath(), size);
    if (!font->valid()) return;
    if (colors.empty() && letterGap == 0) {
        engine::Image glyphs = font->render(utf8, style);
        lock.unlock();
        drawGlyphs(glyphs, px - glyphs.width() / 2.f, py - glyphs.height() / 2.f, fillColor, bold,
                   outline, outlineColor);
        return;
    }
    std::vector<std::string> chars = characters(utf8);
    std::vector<engine::Image> images;
    std::vector<float> advances;
    float total = 0;
    for (auto& ch : chars) {
        images.push_back(font->render(ch, style));
        advances.push_back(font->measure(ch).x);
        total += advances.back();
    }
    lock.unlock();
    total += letterGap * static_cast<float>(chars.size() > 0 ? chars.size() - 1 : 0);
    float x = px - total / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        Color c = colors.empty() ? fillColor : colors[i % colors.size()];
        const engine::Image& g = images[i];
        drawGlyphs(g, x, py - g.height() / 2.f, c, bold, outline, outlineColor);
        x += advances[i] + letterGap;
    }
}

void Painter::rasterize(Band& band) const {
    const int rows = band.y1 - band.y0;
    band.px.assign(static_cast<size_t>(w_) * rows * 4, 0.f);
    const float inv = 1.f / scale_;
    for (const Command& cmd : commands_) {
        const int y0 = std::max(cmd.y0, band.y0), y1 = std::min(cmd.y1, band.y1);
        if (y0 >= y1) continue;
        for (int y = y0; y < y1; ++y) {
            float* row = &band.px[(static_cast<size_t>(y - band.y0) * w_) * 4];
            switch (cmd.kind) {
                case Command::Kind::Clear: {
                    const Color c = cmd.color;
                    for (int x = cmd.x0; x < cmd.x1; ++x) {
                        float* p = row + x * 4;
                        p[0] = c.r * c.a;
                        p[1] = c.g * c.a;
                        p[2] = c.b * c.a;
                        p[3] = c.a;
                    }
                    break;
                }
                case Command::Kind::Fill: {
                    const float fy = origin_.y + (y + 0.5f) * inv;
                    // The distance is in drawing pixels; the edge is softened in image pixels.
                    const float k = scale_ / cmd.softPx;
                    const auto& distance = cmd.shape.distance;
                    // A paint of one colour a row is read once: the same colour as at each pixel.
                    const Color* rowColor = nullptr;
                    Color flat;
                    if (const auto* solid = cmd.paint.target<SolidPaint>()) {
                        rowColor = &solid->color;
                    } else if (const auto* vertical = cmd.paint.target<VerticalPaint>()) {
                        flat = (*vertical)(0, fy);
                        rowColor = &flat;
                    }
                    if (rowColor) {
                        for (int x = cmd.x0; x < cmd.x1; ++x) {
                            const float fx = origin_.x + (x + 0.5f) * inv;
                            float cov = std::clamp(0.5f - distance(fx, fy) * k, 0.f, 1.f);
                            if (cov > 0) blend(row + x * 4, *rowColor, cov);
                        }
                        break;
                    }
                    for (int x = cmd.x0; x < cmd.x1; ++x) {
                        const float fx = origin_.x + (x + 0.5f) * inv;
                        float cov = std::clamp(0.5f - distance(fx, fy) * k, 0.f, 1.f);
                        if (cov > 0) blend(row + x * 4, cmd.paint(fx, fy), cov);
                    }
                    break;
                }
                case Command::Kind::Start: {
                    const uint8_t* s = cmd.image->row(y).data();
                    for (int x = cmd.x0; x < cmd.x1; ++x, s += 4) {
                        float* p = row + x * 4;
                        const float a = s[3] / 255.f;
                        p[0] = s[0] / 255.f * a;
                        p[1] = s[1] / 255.f * a;
                        p[2] = s[2] / 255.f * a;
                        p[3] = a;
                    }
                    break;
                }
                case Command::Kind::Mask: {
                    const CoverMask& m = *cmd.mask;
                    for (int x = cmd.x0; x < cmd.x1; ++x) {
                        const float cov = m.at(x - m.left(), y - m.top());
                        if (cov > 0) blend(row + x * 4, cmd.color, cov);
                    }
                    break;
                }
                case Command::Kind::Picture: {
                    const Color t = cmd.color;
                    for (int x = cmd.x0; x < cmd.x1; ++x) {
                        const engine::Rgba8 p = cmd.image->pixel(x - cmd.left, y - cmd.top);
                        if (p.a == 0) continue;
                        const Color c{p.r / 255.f * t.r, p.g / 255.f * t.g, p.b / 255.f * t.b, t.a};
                        blend(row + x * 4, c, p.a / 255.f);
                    }
                    break;
                }
                case Command::Kind::Text: {
                    const GlyphLayer& g = *cmd.text;
                    const size_t base = static_cast<size_t>(y - g.top) * g.width;
                    for (int x = cmd.x0; x < cmd.x1; ++x) {
                        const size_t i = base + (x - g.left);
                        if (g.outline > 0)
                            blend(row + x * 4, g.outlineColor, g.coverage(i, g.bold + g.outline));
                        blend(row + x * 4, g.fill, g.coverage(i, g.bold));
                    }
                    break;
                }
            }
        }
    }
}

void Painter::refuseTextOnThisThread(bool refused) {
    tTextRefused = refused;
}

void Painter::paint(const std::function<void(int y, const float* row)>& emit, int threads) const {
    for (const Command& cmd : commands_) {
        if (cmd.kind != Command::Kind::Text || !cmd.text->grows || !cmd.text->distance.empty())
            continue;
        const GlyphLayer& g = *cmd.text;
        g.distance = distanceField(g.cover, g.width, g.height);
        g.counter = closedCounters(g.cover, g.width, g.height);
    }
    struct Job {
        const Painter* painter;
        const std::function<void(int, const float*)>* emit;
        std::mutex mutex;
        std::vector<std::vector<float>> spare;  // band pixels no thread holds now
        std::exception_ptr failed;
        std::atomic<bool> stop{false};
    } job{this, &emit, {}, {}, {}, {}};
    job.spare.reserve(engine::TaskPool::kMaxThreads);  // every thread gives its band back
    auto paintBand = [](void* context, int index) {
        Job& j = *static_cast<Job*>(context);
        if (j.stop.load(std::memory_order_relaxed)) return;  // another band failed
        const Painter& p = *j.painter;
        Band band;
        {
            std::lock_guard lock(j.mutex);
            if (!j.spare.empty()) {
                band.px = std::move(j.spare.back());
                j.spare.pop_back();
            }
        }
        try {
            band.y0 = index * kBandRows;
            band.y1 = std::min(p.h_, band.y0 + kBandRows);
            p.rasterize(band);
            for (int y = band.y0; y < band.y1; ++y)
                (*j.emit)(y, &band.px[static_cast<size_t>(y - band.y0) * p.w_ * 4]);
        } catch (...) {
            std::lock_guard lock(j.mutex);
            if (!j.failed) j.failed = std::current_exception();
            j.stop = true;
        }
        std::lock_guard lock(j.mutex);
        if (j.spare.size() < j.spare.capacity()) j.spare.push_back(std::move(band.px));
    };
    // The engine's pool, which the frames' bands use too: threads − 1 of its workers help.
    engine::TaskPool::shared().run((h_ + kBandRows - 1) / kBandRows, paintBand, &job,
                                   threads > 0 ? threads - 1 : -1);
    if (job.failed) std::rethrow_exception(job.failed);
}

namespace {

uint8_t to8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

engine::Rgba8 straight(const float* p) {
    const float a = p[3], k = 1 / a;
    return {to8(p[0] * k), to8(p[1] * k), to8(p[2] * k), to8(a)};
}

// x / 255 rounded, for products of two bytes: as textures premultiply the bytes they are given.
uint8_t div255(unsigned x) {
    return static_cast<uint8_t>((x + 128 + ((x + 128) >> 8)) >> 8);
}

}  // namespace

engine::Image Painter::image(int threads) const {
    engine::Image out(w_, h_);
    paint(
        [&](int y, const float* src) {
            uint8_t* dst = out.row(y).data();
            for (int x = 0; x < w_; ++x, src += 4, dst += 4) {
                if (src[3] <= 0) continue;
                const engine::Rgba8 c = straight(src);
                dst[0] = c.r;
                dst[1] = c.g;
                dst[2] = c.b;
                dst[3] = c.a;
            }
        },
        threads);
    return out;
}

std::shared_ptr<engine::Texture> Painter::texture(int threads) const {
    auto tex = engine::Texture::create(w_, h_);
    // Bytes r, g, b, a in memory order, premultiplied: the same pixels image() would give a
    // texture, without the image in between.
    uint8_t* pixels = reinterpret_cast<uint8_t*>(tex->data());
    paint(
        [&](int y, const float* src) {
            uint8_t* dst = pixels + static_cast<size_t>(y) * w_ * 4;
            for (int x = 0; x < w_; ++x, src += 4, dst += 4) {
                if (src[3] <= 0) continue;
                const engine::Rgba8 c = straight(src);
                dst[0] = div255(c.r * unsigned{c.a});
                dst[1] = div255(c.g * unsigned{c.a});
                dst[2] = div255(c.b * unsigned{c.a});
                dst[3] = c.a;
            }
        },
        threads);
    return tex;
}

std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        n = std::min(n, utf8.size() - i);
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace Tamsel::Quillo14::art
