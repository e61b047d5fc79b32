#include "app/ui/RewardArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/art/CoverMask.h"
#include "app/art/Painter.h"
#include "engine/audio/FrameClip.h"
#include "engine/render/Font.h"

namespace Tamsel::Quillo14 {

using art::CoverMask;
using art::Painter;
using engine::Color;
using engine::Vec2;

namespace {

using engine::kPi;
constexpr float S = RewardArt::kMarkSize;

const Color kMarkRed = Color::rgb(228, 30, 48);
const Color kInkRed = Color::rgb(226, 46, 52);
const Color kCream = Color::rgb(255, 251, 238);
const Color kGold = Color::rgb(255, 196, 30);
const Color kSpark = Color::rgb(255, 248, 196);

// ---- the mark's pen path (frame pixels, y down, counter-clockwise on the screen)

constexpr float kStrokeWidth = 0.044f * S;
constexpr float kOutlineWidth = kStrokeWidth + 0.026f * S;
constexpr float kSpiralTurns = 2.75f;
constexpr float kSpiralInner = 0.03f * S;
constexpr float kSpiralOuter = 0.232f * S;
constexpr int kPetals = 7;
constexpr float kRoll = 0.0449f * S;      // radius of the rolling circle of the petal ring
constexpr float kPen = 1.8f * kRoll;      // pen distance from its centre: > roll gives loops
constexpr float kBase = kPetals * kRoll;  // fixed circle
// Times in seconds: the spiral, then the petals (which begin with a bridge out of the spiral).
constexpr float kSpiralEnd = 0.5f;
constexpr float kPenEnd = 1.2f;
constexpr float kFlareStart = 1.12f;

Vec2 centre() {
    return {S / 2, S / 2};
}
Vec2 polar(float r, float a) {
    return centre() + Vec2{r * std::cos(a), -r * std::sin(a)};
}

Vec2 petal(float t) {
    const float k = (kBase + kRoll) / kRoll;
    Vec2 p{(kBase + kRoll) * std::cos(t) - kPen * std::cos(k * t),
           (kBase + kRoll) * std::sin(t) - kPen * std::sin(k * t)};
    return centre() + Vec2{p.x, -p.y};
}

float smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

struct PenPath {
    std::vector<Vec2> points;
    std::vector<float> length;  // arc length up to each point
    size_t spiralPoints = 0;    // the spiral ends here
};

const PenPath& penPath() {
    // Never destroyed: a clip painting ahead on its own thread may still read it while the
    // process exits and runs the destructors of statics.
    static const PenPath& path = *new PenPath([] {
        PenPath p;
        const float start = 0.5f * kPi;  // the pen sets down above the centre
        const float spiralEnd = start + kSpiralTurns * 2 * kPi;
        const int spiralSteps = 260;
        for (int i = 0; i <= spiralSteps; ++i) {
            float u = static_cast<float>(i) / spiralSteps;
            float a = start + (spiralEnd - start) * u;
            p.points.push_back(polar(kSpiralInner + (kSpiralOuter - kSpiralInner) * u, a));
        }
        p.spiralPoints = p.points.size();
        // A quarter turn eases out of the spiral onto the petal ring, which then closes on
        // itself with a little overlap, as a hand would draw it.
        const float bridge = 0.3f * kPi;
        const float ringEnd = spiralEnd + 2 * kPi + 0.2f * kPi;
        const int ringSteps = 640;
        for (int i = 1; i <= ringSteps; ++i) {
            float a = spiralEnd + (ringEnd - spiralEnd) * static_cast<float>(i) / ringSteps;
            Vec2 ring = petal(a);
            float s = smooth((a - spiralEnd) / bridge);
            p.points.push_back(s < 1 ? lerp(polar(kSpiralOuter, a), ring, s) : ring);
        }
        p.length.resize(p.points.size());
        for (size_t i = 1; i < p.points.size(); ++i)
            p.length[i] = p.length[i - 1] + (p.points[i] - p.points[i - 1]).length();
        return p;
    }());
    return path;
}

float frameTime(int index) {
    return static_cast<float>(index) / RewardArt::kMarkFrameRate;
}

// Arc length drawn at time t: an even pen speed within each part, slowing into the end.
float drawnLength(float t) {
    const PenPath& p = penPath();
    const float spiralLen = p.length[p.spiralPoints - 1];
    const float total = p.length.back();
    if (t <= 0) return 0;
    if (t < kSpiralEnd) return spiralLen * t / kSpiralEnd;
    float u = std::min(1.f, (t - kSpiralEnd) / (kPenEnd - kSpiralEnd));
    float eased = u < 0.85f ? u : 0.85f + 0.15f * std::sin((u - 0.85f) / 0.15f * kPi / 2);
    return spiralLen + (total - spiralLen) * eased;
}

// The masks of the stroke so far, kept between frames: the clip paints its frames in order, so
// each frame only adds the pen's newest stretch.
struct StrokeState {
    CoverMask outline{RewardArt::kMarkSize, RewardArt::kMarkSize};
    CoverMask ink{RewardArt::kMarkSize, RewardArt::kMarkSize};
    float drawn = 0;
    float paperDone = 0;  // how much of the spiral the paper disc covers
    size_t next = 1;      // the next segment to add
    Vec2 head;

    void reset() {
        outline.clear();
        ink.clear();
        drawn = 0;
        paperDone = 0;
        next = 1;
    }
    void drawTo(float len) {
        const PenPath& p = penPath();
        if (len < drawn) reset();
        if (len <= 0) return;
        if (next == 1) {
            outline.disc(p.points[0], kOutlineWidth / 2);
            ink.disc(p.points[0], kStrokeWidth / 2);
            head = p.points[0];
        }
        while (next < p.points.size() && p.length[next - 1] < len) {
            Vec2 a = p.points[next - 1];
            Vec2 b = p.points[next];
            float segLen = p.length[next] - p.length[next - 1];
            bool partial = p.length[next] > len && segLen > 0;
            if (partial) b = lerp(a, b, (len - p.length[next - 1]) / segLen);
            outline.segment(a, b, kOutlineWidth);
            ink.segment(a, b, kStrokeWidth);
            head = b;
            if (partial) break;
            ++next;
        }
        // A paper disc grows under the spiral, so its turns read as one round mark.
        const float spiralDone = std::min(1.f, len / p.length[p.spiralPoints - 1]);
        if (spiralDone > paperDone) {
            paperDone = spiralDone;
            outline.disc(centre(), kSpiralInner + (kSpiralOuter - kSpiralInner) * spiralDone +
                                       kOutlineWidth / 2);
        }
        drawn = len;
    }
};

// The reward's pieces, each a mask of its own filled in one colour.
void disc(Painter& p, Vec2 c, float radius, Color color) {
    CoverMask m(p.width(), p.height());
    m.ring(c, -1, radius);
    p.fill(m, color);
}

void ring(Painter& p, Vec2 c, float inner, float outer, Color color) {
    CoverMask m(p.width(), p.height());
    m.ring(c, inner, outer);
    p.fill(m, color);
}

void glow(Painter& p, Vec2 c, float radius, Color color) {
    CoverMask m(p.width(), p.height());
    m.glow(c, radius);
    p.fill(m, color);
}

void radial(Painter& p, Vec2 c, float maxRadius, const std::function<float(float)>& radiusAt,
            Color color) {
    CoverMask m(p.width(), p.height());
    m.radial(c, maxRadius, radiusAt);
    p.fill(m, color);
}

// A polygon over the rows it spans (its mask as wide as the picture, which cuts its edges).
void polygon(Painter& p, const std::vector<Vec2>& points, Color color) {
    if (points.empty()) return;
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& v : points) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    const int y0 = std::clamp(static_cast<int>(std::floor(top)), 0, p.height());
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom)) + 1, y0, p.height());
    CoverMask m(0, y0, p.width(), y1 - y0);
    m.polygon(points);
    p.fill(m, color);
}

void star(Painter& p, Vec2 c, int points, float outer, float inner, float angle, Color color) {
    polygon(p, CoverMask::starPoints(c, points, outer, inner, angle), color);
}

void flare(Painter& c, float t) {
    if (t < kFlareStart) return;
    const float u = t - kFlareStart;
    // The sparkle pops to full size, then settles to a small twinkle that stays.
    float grow = std::min(1.f, u / 0.14f);
    float s = u < 0.14f ? grow * grow * (3 - 2 * grow) * 1.1f
                        : 0.42f + 0.68f * std::exp(-(u - 0.14f) * 5.5f);
    const Vec2 at = polar(0.33f * S, 0.26f * kPi);
    const float spin = 0.15f + u * 0.9f;
    glow(c, at, 0.2f * S * s, Color{1.f, 0.86f, 0.35f, 0.75f});
    star(c, at, 4, 0.17f * S * s, 0.028f * S * s, 0.5f * kPi + spin, kSpark);
    star(c, at, 4, 0.08f * S * s, 0.02f * S * s, 0.25f * kPi + spin, Color::white());
    // A ring of confetti dots flying out of the rim and fading.
    const Color dots[] = {Color::rgb(255, 206, 40), Color::rgb(255, 120, 160),
                          Color::rgb(255, 160, 40), Color::rgb(120, 200, 255)};
    const float fly = std::min(1.f, u / 0.5f);
    const float fade = 1 - std::max(0.f, (u - 0.25f) / 0.28f);
    if (fade > 0) {
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) / 12 * 2 * kPi + 0.2f;
            float r = (0.4f + 0.07f * (1 - (1 - fly) * (1 - fly))) * S;
            Color col = dots[i % 4];
            col.a = std::clamp(fade, 0.f, 1.f);
            disc(c, polar(r, a), (0.016f + 0.006f * (i % 3)) * S * (1 - 0.4f * fly), col);
        }
    }
    // Two small twinkles on the other side of the rim.
    float tw = std::clamp((u - 0.12f) / 0.12f, 0.f, 1.f);
    if (tw > 0) {
        star(c, polar(0.42f * S, 1.08f * kPi), 4, 0.05f * S * tw, 0.011f * S * tw, 0.5f * kPi,
             kSpark);
        star(c, polar(0.41f * S, 1.62f * kPi), 4, 0.035f * S * tw, 0.008f * S * tw, 0.5f * kPi,
             Color::white());
    }
}

// Red ink over its white outline, straight into the frame: most of a frame is empty, and this
// runs for every frame of the clip.
engine::Image composeStroke(const StrokeState& state) {
    engine::Image out(RewardArt::kMarkSize, RewardArt::kMarkSize);
    uint8_t* d = out.data();
    const float* outline = state.outline.cover().data();
    const float* ink = state.ink.cover().data();
    const size_t n = state.ink.cover().size();
    for (size_t i = 0; i < n; ++i) {
        const float o = outline[i], k = ink[i];
        if (o <= 0 && k <= 0) continue;
        const float a = k + o * (1 - k);
        const float w = o * (1 - k);  // white's share, premultiplied
        auto ch = [&](float red) {
            return static_cast<uint8_t>(std::min(1.f, (red * k + w) / a) * 255.f + 0.5f);
        };
        d[i * 4] = ch(kMarkRed.r);
        d[i * 4 + 1] = ch(kMarkRed.g);
        d[i * 4 + 2] = ch(kMarkRed.b);
        d[i * 4 + 3] = static_cast<uint8_t>(std::min(1.f, a) * 255.f + 0.5f);
    }
    return out;
}

// The pen's tip glints while it moves: white fading out from the tip.
void glint(engine::Image& img, Vec2 at, float radius) {
    const int x0 = std::max(0, static_cast<int>(at.x - radius));
    const int x1 = std::min(img.width() - 1, static_cast<int>(at.x + radius));
    const int y0 = std::max(0, static_cast<int>(at.y - radius));
    const int y1 = std::min(img.height() - 1, static_cast<int>(at.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float u = 1 - (Vec2{x + 0.5f, y + 0.5f} - at).length() / radius;
            if (u <= 0) continue;
            const float sa = 0.55f * u * u;
            engine::Rgba8 p = img.pixel(x, y);
            const float da = p.a / 255.f;
            const float oa = sa + da * (1 - sa);
            auto ch = [&](uint8_t v) {
                return static_cast<uint8_t>(std::lround((255.f * sa + v * da * (1 - sa)) / oa));
            };
            img.setPixel(
                x, y, {ch(p.r), ch(p.g), ch(p.b), static_cast<uint8_t>(std::lround(oa * 255.f))});
        }
}

engine::Image paintMark(StrokeState& state, int index) {
    const float t = frameTime(index);
    state.drawTo(drawnLength(t));
    engine::Image frame = composeStroke(state);
    if (t > 0 && t < kPenEnd) glint(frame, state.head, 0.05f * S);
    if (t < kFlareStart) return frame;
    Painter c(frame);
    flare(c, t);
    return c.image();
}

// ---- stamps

std::shared_ptr<engine::Font> stampFont(int pixelSize) {
    return engine::Font::load(engine::Font::boldPath(), pixelSize);
}

// The text in the bold face, stamped around a small circle when only the thin system font is
// there, so it still reads like a rubber stamp. Centred on (cx, top).
void boldText(Painter& c, const std::string& text, int pixelSize, float cx, float top, Color color,
              float weight) {
    auto font = stampFont(pixelSize);
    if (!font->valid()) return;
    engine::Image glyphs = font->render(text, {Color::white()});
    if (glyphs.empty()) return;
    const int x = static_cast<int>(cx - glyphs.width() / 2.f);
    const int y = static_cast<int>(top);
    if (!engine::Font::isBold(font->path()))
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) / 12 * 2 * kPi;
            c.picture(glyphs, x + static_cast<int>(std::lround(weight * std::cos(a))),
                      y + static_cast<int>(std::lround(weight * std::sin(a))), color);
        }
    c.picture(glyphs, x, y, color);
}

// The largest font size (maxSize, maxSize − 4, … down to 16) at which `text` fits `width`
// pixels. Text grows about in step with its size, so one measure finds where to look; each size
// tried stays loaded for the run, so few are tried.
int fitSize(const std::string& text, int maxSize, float width) {
    auto widthAt = [&](int size) { return stampFont(size)->measure(text).x; };
    if (!stampFont(maxSize)->valid()) return maxSize;
    const float full = widthAt(maxSize);
    if (full <= width) return maxSize;
    int size = maxSize;
    if (full > 0)
        while (size - 4 > 16 && static_cast<float>(size) > maxSize * width / full + 4) size -= 4;
    // Steps up while a larger size still fits, down while it does not.
    while (size + 4 < maxSize && widthAt(size + 4) <= width) size += 4;
    while (size > 16 && widthAt(size) > width) size -= 4;
    return std::max(size, 16);
}

void textLines(Painter& c, const std::vector<std::string>& lines, float maxSize, float width,
               Color color) {
    int size = static_cast<int>(maxSize);
    for (const auto& l : lines) size = std::min(size, fitSize(l, static_cast<int>(maxSize), width));
    auto font = stampFont(size);
    const float lineH = font->valid() ? static_cast<float>(font->lineHeight()) : size * 1.2f;
    const float mid = RewardArt::kStampSize / 2.f;
    float top = mid - lineH * static_cast<float>(lines.size()) / 2.f + lineH * 0.12f;
    for (const auto& l : lines) {
        boldText(c, l, size, mid, top, color, size * 0.05f);
        top += lineH;
    }
}

engine::Image plainStamp(bool japanese) {
    const float N = RewardArt::kStampSize;
    const Vec2 m{N / 2, N / 2};
    Painter c(RewardArt::kStampSize, RewardArt::kStampSize);
    disc(c, m + Vec2{0, 8}, 0.47f * N, Color{0.35f, 0.05f, 0.05f, 0.25f});  // a soft drop shadow
    disc(c, m, 0.47f * N, kInkRed);
    disc(c, m, 0.43f * N, kCream);
    ring(c, m, 0.385f * N, 0.405f * N, kInkRed);
    star(c, m + Vec2{0, -0.31f * N}, 5, 0.05f * N, 0.022f * N, 0.5f * kPi, kGold);
    star(c, m + Vec2{-0.13f * N, -0.285f * N}, 5, 0.028f * N, 0.012f * N, 0.5f * kPi, kGold);
    star(c, m + Vec2{0.13f * N, -0.285f * N}, 5, 0.028f * N, 0.012f * N, 0.5f * kPi, kGold);
    if (japanese)
        textLines(c, {"よく", "できました"}, 0.2f * N, 0.62f * N, kInkRed);
    else
        textLines(c, {"GOOD", "JOB!"}, 0.22f * N, 0.6f * N, kInkRed);
    return c.image();
}

engine::Image greatStamp(bool japanese) {
    const float N = RewardArt::kStampSize;
    const Vec2 m{N / 2, N / 2};
    Painter c(RewardArt::kStampSize, RewardArt::kStampSize);
    // A scalloped golden rosette around a red-ringed badge.
    auto rosette = [N](float a) { return 0.455f * N + 0.03f * N * std::cos(18 * a); };
    radial(c, m + Vec2{0, 8}, 0.49f * N, rosette, Color{0.35f, 0.2f, 0.f, 0.25f});
    radial(c, m, 0.49f * N, rosette, kGold);
    disc(c, m, 0.4f * N, kInkRed);
    disc(c, m, 0.37f * N, kCream);
    ring(c, m, 0.33f * N, 0.345f * N, kInkRed);
    const Color starRed = kInkRed;
    star(c, m + Vec2{0, -0.255f * N}, 5, 0.048f * N, 0.02f * N, 0.5f * kPi, kGold);
    star(c, m + Vec2{-0.12f * N, -0.23f * N}, 5, 0.03f * N, 0.013f * N, 0.5f * kPi, starRed);
    star(c, m + Vec2{0.12f * N, -0.23f * N}, 5, 0.03f * N, 0.013f * N, 0.5f * kPi, starRed);
    star(c, m + Vec2{0, 0.265f * N}, 5, 0.032f * N, 0.014f * N, 0.5f * kPi, kGold);
    if (japanese)
        textLines(c, {"たいへん", "よく", "できました"}, 0.11f * N, 0.54f * N, kInkRed);
    else
        textLines(c, {"GREAT!"}, 0.22f * N, 0.58f * N, kInkRed);
    return c.image();
}

engine::Image caption(bool japanese) {
    const float W = RewardArt::kCaptionWidth, H = RewardArt::kCaptionHeight;
    Painter c(RewardArt::kCaptionWidth, RewardArt::kCaptionHeight);
    const Color dark = Color::rgb(176, 22, 40);
    // Ribbon tails folded behind, then the band, a paler stripe along its top.
    polygon(c,
            {{0, 0.3f * H},
             {0.16f * W, 0.3f * H},
             {0.16f * W, 0.9f * H},
             {0, 0.9f * H},
             {0.06f * W, 0.6f * H}},
            dark);
    polygon(c,
            {{W, 0.3f * H},
             {0.84f * W, 0.3f * H},
             {0.84f * W, 0.9f * H},
             {W, 0.9f * H},
             {0.94f * W, 0.6f * H}},
            dark);
    polygon(c,
            {{0.09f * W, 0.12f * H},
             {0.91f * W, 0.12f * H},
             {0.91f * W, 0.8f * H},
             {0.09f * W, 0.8f * H}},
            kMarkRed);
    polygon(c,
            {{0.09f * W, 0.12f * H},
             {0.91f * W, 0.12f * H},
             {0.91f * W, 0.22f * H},
             {0.09f * W, 0.22f * H}},
            Color{1, 1, 1, 0.25f});
    const std::string text = japanese ? "よくできました！" : "Great job!";
    const int size = fitSize(text, static_cast<int>(0.46f * H), 0.74f * W);
    auto font = stampFont(size);
    const float lineH = font->valid() ? static_cast<float>(font->lineHeight()) : size * 1.2f;
    boldText(c, text, size, W / 2, 0.46f * H - lineH / 2, kCream, size * 0.05f);
    return c.image();
}

engine::Image burstPiece(int kind) {
    const float N = RewardArt::kBurstSize;
    const Vec2 m{N / 2, N / 2};
    Painter c(RewardArt::kBurstSize, RewardArt::kBurstSize);
    const Color colors[] = {kGold,
                            Color::rgb(255, 110, 150),
                            Color::rgb(90, 170, 255),
                            Color::rgb(90, 210, 130),
                            Color::rgb(255, 150, 40),
                            Color::rgb(180, 110, 255)};
    const Color col = colors[((kind % 6) + 6) % 6];
    if (kind % 2 == 0) {
        star(c, m, 5, 0.46f * N, 0.2f * N, 0.5f * kPi, col);
        star(c, m + Vec2{-0.06f * N, -0.06f * N}, 5, 0.16f * N, 0.07f * N, 0.5f * kPi,
             Color{1, 1, 1, 0.55f});
    } else {
        polygon(c,
                {{0.2f * N, 0.36f * N},
                 {0.8f * N, 0.3f * N},
                 {0.82f * N, 0.62f * N},
                 {0.22f * N, 0.7f * N}},
                col);
    }
    return c.image();
}

}  // namespace

engine::Image RewardArt::CaptionPicture(bool japanese) {
    return caption(japanese);
}

engine::Image RewardArt::BurstPiece(int kind) {
    return burstPiece(kind);
}

float RewardArt::HanamaruStrokeProgress(int index) {
    return drawnLength(frameTime(index)) / penPath().length.back();
}

engine::Image RewardArt::HanamaruFrame(int index) {
    StrokeState state;
    return paintMark(state, std::clamp(index, 0, kMarkFrames - 1));
}

std::shared_ptr<engine::FrameClip> RewardArt::HanamaruClip() {
    static std::weak_ptr<engine::FrameClip> shared;
    if (auto clip = shared.lock()) return clip;
    auto state = std::make_shared<StrokeState>();
    // Painted while it plays, on a thread of its own a few frames ahead (the mark shows in frames
    // the child can touch): the pen's masks carry over from frame to frame, so each frame costs
    // only its new stretch, and the clip holds a few frames instead of all of them.
    auto clip = engine::FrameClip::fromPainterAhead(
        "hanamaru", kMarkFrames, kMarkFrameRate,
        [state](int index) { return paintMark(*state, std::clamp(index, 0, kMarkFrames - 1)); });
    shared = clip;
    return clip;
}

engine::Image RewardArt::StampPicture(bool great, bool japanese) {
    return great ? greatStamp(japanese) : plainStamp(japanese);
}

}  // namespace Tamsel::Quillo14
