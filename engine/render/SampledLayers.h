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

// Keeps the samples of the frame's textured draws whose tint alone changes from one frame to the
// next (a curtain or a panel fading over the screen) and hands them to those draws, so a fade
// frame blends kept samples instead of sampling each texture again. A layer's samples are made
// the frame its tint first changes with everything else the same (its texture's version
// included), and go with the first frame that no longer draws it so.
class SampledLayers {
public:
    // For the frame of `list` on a width × height target: attaches kept samples to the draws
    // they stand for and makes those of draws whose tint alone changed since the last frame.
    void attach(DrawList& list, int width, int height, TaskPool* pool, int helpers);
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
    };
    struct Last {
        Key key;
        uint32_t colour;
    };

    std::vector<Entry> entries_;
    std::vector<Last> last_, next_;
    uint64_t made_ = 0, used_ = 0;
};

}  // namespace engine
