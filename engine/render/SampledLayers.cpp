#include "engine/render/SampledLayers.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"

namespace engine {

namespace {
// Draws smaller than this are as cheap to sample as to blend from samples.
constexpr size_t kMinPixels = 64 * 64;
// Layers kept at once, and the memory they may take together.
constexpr size_t kMostLayers = 24;
constexpr size_t kMostBytes = 16u << 20;
// A layer drawn again (its tint unchanged) keeps samples when it covers 1 / this of the screen.
constexpr size_t kLargeShare = 32;
// Frames drawn without use after which a layer's samples go (the screen has settled).
constexpr int kIdleFrames = 30;
}  // namespace

size_t SampledLayers::bytes() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.layer) n += e.layer->bytes();
    return n;
}

void SampledLayers::clear() {
    entries_.clear();
    last_.clear();
}

void SampledLayers::attach(DrawList& list, size_t from, const std::vector<PixelRect>& areas,
                           bool whole, int width, int height, TaskPool* pool, int helpers) {
    for (Entry& e : entries_) e.seen = false;
    next_.clear();
    if (areas.empty()) {  // nothing drawn: everything stays as it is
        for (Entry& e : entries_) e.seen = true;
        return;
    }
    // Only a frame that draws most of the screen again (a curtain or a card over it) tells which
    // layers are drawn again: in a busy game the pieces moving redraw less.
    size_t framePixels = 0;
    for (const PixelRect& r : areas)
        framePixels += static_cast<size_t>(r.x1 - r.x0) * static_cast<size_t>(r.y1 - r.y0);
    const bool most = !whole && framePixels * 2 >= static_cast<size_t>(width) * height;
    for (size_t i = 0; i < list.size(); ++i) {
        DrawCommand& c = list.command(i);
        if (c.kind != DrawCommand::Kind::Texture || c.stencil || !c.texture) continue;
        const PixelRect area = FrameDamage::areaOf(c, width, height);
        const size_t pixels = area.empty() ? 0
                                           : static_cast<size_t>(area.x1 - area.x0) *
                                                 static_cast<size_t>(area.y1 - area.y0);
        if (pixels < kMinPixels) continue;
        size_t drawn = 0;  // of its pixels, those this frame draws again
        if (i >= from)
            for (const PixelRect& r : areas) {
                const PixelRect both = area.intersect(r);
                drawn +=
                    static_cast<size_t>(both.x1 - both.x0) * static_cast<size_t>(both.y1 - both.y0);
            }
        Key key{};
        key.texture = c.texture.get();
        key.version = c.texture->version();
        const Affine2& m = c.map;
        const float map[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        std::copy(map, map + 6, key.map);
        key.sw = c.sw;
        key.sh = c.sh;
        key.sx0 = c.source.x0;
        key.sy0 = c.source.y0;
        key.sx1 = c.source.x1;
        key.sy1 = c.source.y1;
        key.ox = c.source.ox;
        key.oy = c.source.oy;
        key.clip = c.clip;
        key.area = area;
        key.bilinear = c.bilinear;
        // Drawn again over most of it, and large (a 32nd of the screen or more: a game's tile on
        // the select screen): what a curtain or a card over the screen has beneath it. Smaller
        // pieces (chips settling under others falling) move again too soon to pay for theirs.
        const bool redrawn = most && drawn * 2 >= pixels &&
                             pixels * kLargeShare >= static_cast<size_t>(width) * height;
        next_.push_back({key, c.colour, redrawn});
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.key == key; });
        if (found == entries_.end()) {
            // Made once the tint changes with all else the same (a layer fading), or once the
            // same draw is drawn again over most of it two frames in a row.
            const bool worth = std::any_of(last_.begin(), last_.end(), [&](const Last& l) {
                return l.key == key && (l.colour != c.colour || (redrawn && l.redrawn));
            });
            if (!worth || drawn == 0 || entries_.size() >= kMostLayers) continue;
            Entry e{key, std::make_unique<SampledLayer>(c, area, pool, helpers)};
            ++made_;
            if (bytes() + e.layer->bytes() > kMostBytes) e.layer.reset();
            entries_.push_back(std::move(e));
            found = entries_.end() - 1;
        }
        found->seen = true;
        if (drawn > 0) found->idle = 0;
        if (found->layer) {
            c.sampled = found->layer.get();
            if (drawn > 0) ++used_;
        }
    }
    for (Entry& e : entries_)
        if (e.seen && e.idle++ > kIdleFrames) e.seen = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.seen; });
    last_.swap(next_);
}

}  // namespace engine
