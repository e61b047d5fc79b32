#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The result may be larger than what the command draws but must not be smaller, or changed pixels
// would be missed. Clears fill their clip whatever the map says, so the clip is their area.
PixelRect FrameDamage::areaOf(const DrawCommand& c, int width, int height) {
    PixelRect r = c.clip.intersect({0, 0, width, height});
    if (r.empty() || c.kind == DrawCommand::Kind::Clear ||
        c.kind == DrawCommand::Kind::StencilClear)
        return r;
    // The quad's bounds as the span walker takes them, a pixel wider on each side.
    const Affine2& m = c.map;
    const float xs[4] = {m.tx, m.a * c.sw + m.tx, m.c * c.sh + m.tx,
                         m.a * c.sw + m.c * c.sh + m.tx};
    const float ys[4] = {m.ty, m.b * c.sw + m.ty, m.d * c.sh + m.ty,
                         m.b * c.sw + m.d * c.sh + m.ty};
    auto bound = [](const float* v, int& lo, int& hi) {
        const float a = *std::min_element(v, v + 4), b = *std::max_element(v, v + 4);
        // Keeps the clip's bounds, as NaN or infinity cannot be converted to int.
        if (!std::isfinite(a) || !std::isfinite(b)) return;
        // Corners from 10.3 to 20.6 give 9 and 23, the end being exclusive.
        const float first = std::floor(a) - 1, last = std::ceil(b) + 2;
        if (first > static_cast<float>(lo)) lo = static_cast<int>(std::min(first, 1e9f));
        if (last < static_cast<float>(hi)) hi = static_cast<int>(std::max(last, -1e9f));
        // A quad wholly outside the clip ends up empty instead of inverted, and add() skips it.
        if (hi < lo) hi = lo;
    };
    bound(xs, r.x0, r.x1);
    bound(ys, r.y0, r.y1);
    return r;
}

RowSpan FrameDamage::rowsOf(const DrawCommand& c, int height) {
    const PixelRect r = areaOf(c, 1 << 30, height);
    return {r.y0, r.y1};
}

// Whatever can alter a pixel has to be copied here, or a change to it would pass as the same draw.
// The texture is compared by address and version.
FrameDamage::Signature FrameDamage::signatureOf(const DrawCommand& c, int width, int height) {
    Signature s{};
    s.kind = c.kind;
    s.test = c.test;
    s.clip = c.clip;
    s.colour = c.colour;
    s.stencil = c.stencil;
    s.writes = c.writes;
    s.threshold = c.threshold;
    const Affine2& m = c.map;
    const float map[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    std::copy(map, map + 6, s.map);
    s.sw = c.sw;
    s.sh = c.sh;
    s.sx0 = c.source.x0;
    s.sy0 = c.source.y0;
    s.sx1 = c.source.x1;
    s.sy1 = c.source.y1;
    s.ox = c.source.ox;
    s.oy = c.source.oy;
    s.span = c.span;
    s.texture = c.texture.get();
    s.version = c.texture ? c.texture->version() : 0;
    s.area = areaOf(c, width, height);
    return s;
}

void FrameDamage::add(const PixelRect& r) {
    if (r.empty()) return;
    changed_.push_back(r);
    spans_.push_back({r.y0, r.y1});
}

const RowSpans& FrameDamage::compare(const std::vector<DrawCommand>& commands, int width,
                                     int height) {
    next_.clear();
    next_.reserve(commands.size());
    for (const DrawCommand& c : commands) next_.push_back(signatureOf(c, width, height));
    rows_.clear();
    spans_.clear();
    changed_.clear();
    same_ = 0;
    lastIsPrefix_ = false;
    if (!valid_ || width != width_ || height != height_) {
        add({0, 0, width, height});
    } else {
        // The same commands at both ends are the same draws; between them, pairs that differ
        // in a list of unchanged length (things that moved), or everything (things that came
        // or went).
        const size_t n = std::min(last_.size(), next_.size());
        size_t head = 0;
        while (head < n && last_[head] == next_[head]) ++head;
        same_ = head;
        lastIsPrefix_ = head == last_.size() && head > 0;
        size_t tail = 0;
        while (tail < n - head && last_[last_.size() - 1 - tail] == next_[next_.size() - 1 - tail])
            ++tail;
        if (last_.size() == next_.size()) {
            for (size_t i = head; i + tail < next_.size(); ++i)
                if (!(last_[i] == next_[i])) {
                    add(last_[i].area);
                    add(next_[i].area);
                }
        } else {
            for (size_t i = head; i + tail < last_.size(); ++i) add(last_[i].area);
            for (size_t i = head; i + tail < next_.size(); ++i) add(next_[i].area);
        }
    }
    addRows(rows_, spans_);
    // Each span of rows, cut into the runs of columns the changes in it cover: two things
    // moving on the same rows far apart do not redraw the screen between them.
    areas_.clear();
    for (const RowSpan& r : rows_) {
        columns_.clear();
        for (const PixelRect& c : changed_)
            if (c.y0 < r.y1 && c.y1 > r.y0) columns_.push_back({c.x0, c.x1});
        std::sort(columns_.begin(), columns_.end(),
                  [](const Columns& a, const Columns& b) { return a.x0 < b.x0; });
        const size_t first = areas_.size();
        for (const Columns& c : columns_) {
            if (areas_.size() > first && c.x0 <= areas_.back().x1)
                areas_.back().x1 = std::max(areas_.back().x1, c.x1);
            else
                areas_.push_back({c.x0, r.y0, c.x1, r.y1});
        }
    }
    std::swap(last_, next_);
    valid_ = true;
    width_ = width;
    height_ = height;
    return rows_;
}

}  // namespace engine
