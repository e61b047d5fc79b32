#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {

RowSpan FrameDamage::rowsOf(const DrawCommand& c, int height) {
    RowSpan r{std::max(c.clip.y0, 0), std::min(c.clip.y1, height)};
    if (c.kind == DrawCommand::Kind::Clear || c.kind == DrawCommand::Kind::StencilClear) return r;
    // The quad's bounds as the span walker takes them, a row wider on each side.
    const Affine2& m = c.map;
    const float ys[4] = {m.ty, m.b * c.sw + m.ty, m.d * c.sh + m.ty,
                         m.b * c.sw + m.d * c.sh + m.ty};
    const float lo = *std::min_element(ys, ys + 4), hi = *std::max_element(ys, ys + 4);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return r;
    const float top = std::floor(lo) - 1, bottom = std::ceil(hi) + 2;
    if (top > static_cast<float>(r.y0)) r.y0 = static_cast<int>(std::min(top, 1e9f));
    if (bottom < static_cast<float>(r.y1)) r.y1 = static_cast<int>(std::max(bottom, -1e9f));
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

FrameDamage::Signature FrameDamage::signatureOf(const DrawCommand& c, int height) {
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
    s.rows = rowsOf(c, height);
    return s;
}

void FrameDamage::add(RowSpan r) {
    if (r.y1 > r.y0) spans_.push_back(r);
}

const RowSpans& FrameDamage::compare(const std::vector<DrawCommand>& commands, int width,
                                     int height) {
    next_.clear();
    next_.reserve(commands.size());
    for (const DrawCommand& c : commands) next_.push_back(signatureOf(c, height));
    rows_.clear();
    spans_.clear();
    if (!valid_ || width != width_ || height != height_) {
        add({0, height});
    } else {
        // The same commands at both ends are the same draws; between them, pairs that differ
        // in a list of unchanged length (things that moved), or everything (things that came
        // or went).
        const size_t n = std::min(last_.size(), next_.size());
        size_t head = 0;
        while (head < n && last_[head] == next_[head]) ++head;
        size_t tail = 0;
        while (tail < n - head && last_[last_.size() - 1 - tail] == next_[next_.size() - 1 - tail])
            ++tail;
        if (last_.size() == next_.size()) {
            for (size_t i = head; i + tail < next_.size(); ++i)
                if (!(last_[i] == next_[i])) {
                    add(last_[i].rows);
                    add(next_[i].rows);
                }
        } else {
            for (size_t i = head; i + tail < last_.size(); ++i) add(last_[i].rows);
            for (size_t i = head; i + tail < next_.size(); ++i) add(next_[i].rows);
        }
    }
    addRows(rows_, spans_);
    std::swap(last_, next_);
    valid_ = true;
    width_ = width;
    height_ = height;
    return rows_;
}

}  // namespace engine
