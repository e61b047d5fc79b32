#pragma once
// Internal to the module: the sampled layers of the screen's frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/SampledLayer.h"

namespace engine {

class DrawList;
class TaskPool;

// Keeps the samples of the frame's large textured draws that are drawn again frame after frame
// with nothing but their tint changing (a curtain or a panel fading over the screen, or the still
// pictures between it and something moving beneath) and hands them to those draws, so such a
// frame blends kept samples instead of sampling each texture again. A layer's samples are made
// the frame its tint first changes with everything else the same (its texture's version
// included), or the second frame in a row it is drawn again over most of its area; they go with
// the first frame that no longer draws it so, or after a while without use.
class SampledLayers {
public:
    // For the frame of `list` on a width × height target, which draws the commands from
    // `from` on in `areas`: attaches kept samples to the draws they stand for and makes those
    // of draws whose tint alone changed since the last frame or that are drawn again. `whole`:
    // the frame is drawn whole or has nothing to go by (its areas are no sign of a draw being
    // drawn again).
    void attach(DrawList& list, size_t from, const std::vector<PixelRect>& areas, bool whole,
                int width, int height, TaskPool* pool, int helpers);
    void clear();

    uint64_t layersMade() const { return made_; }
    // Draws attached to kept samples.
    uint64_t drawsFromSamples() const { return used_; }
    size_t bytes() const;

private:
    // Everything a draw's samples depend on: all of it but the tint.
    struct Key {
        const void* texture;
        uint64_t version;
        float map[6];
        float sw, sh;
        int sx0, sy0, sx1, sy1;
        float ox, oy;
        PixelRect clip, area;
        bool bilinear;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::unique_ptr<SampledLayer> layer;  // null: not worth keeping (too large)
        bool seen = false;
        int idle = 0;  // frames drawn since its samples last served
    };
    struct Last {
        Key key;
        uint32_t colour;
        bool redrawn;  // drawn again over most of its area
    };

    std::vector<Entry> entries_;
    std::vector<Last> last_, next_;
    uint64_t made_ = 0, used_ = 0;
};

}  // namespace engine
