#pragma once
// Internal to the module: which rows of the screen a frame has to draw anew.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RowSpans.h"

namespace engine {

// Keeps what the last frame drew (a signature of every command, not the commands: they would
// keep their textures alive) and compares the next frame's commands with it. A row whose
// commands are the same, in the same order, as last time ends up with the same pixels, so only
// the rows some differing command touches (where it is now or where it was) need drawing.
class FrameDamage {
public:
    // The rows of a width × height target that `commands` may draw differently from the last
    // frame compared (every row when there is none to go by); the commands become the last frame.
    const RowSpans& compare(const std::vector<DrawCommand>& commands, int width, int height);
    // The same rows cut into the runs of columns in them that changed (disjoint): what has to
    // be drawn again.
    const std::vector<PixelRect>& areas() const { return areas_; }
    // How many first commands of the frame compared are the same as the frame before's (0
    // when there was none to go by).
    size_t samePrefix() const { return same_; }
    // Whether the frame before is all of that prefix (this one only added commands after it):
    // the target then holds the prefix's pixels as they are.
    bool lastIsPrefix() const { return lastIsPrefix_; }
    // The next frame draws every row (the target's pixels were changed by other means).
    void invalidate() { valid_ = false; }

    // The rows a command may touch, inside [0, height).
    static RowSpan rowsOf(const DrawCommand& c, int height);
    // The pixels a command may touch, inside the target.
    static PixelRect areaOf(const DrawCommand& c, int width, int height);

private:
    struct Signature {
        DrawCommand::Kind kind;
        StencilTest test;
        PixelRect clip;
        uint32_t colour;
        const void* stencil;
        const void* writes;
        int threshold;
        float map[6];
        float sw, sh;
        int sx0, sy0, sx1, sy1;
        float ox, oy;
        raster::TexturedSpan span;
        const void* texture;
        uint64_t version;
        PixelRect area;
        bool operator==(const Signature&) const = default;
    };
    static Signature signatureOf(const DrawCommand& c, int width, int height);
    void add(const PixelRect& r);

    std::vector<Signature> last_, next_;
    bool valid_ = false;
    size_t same_ = 0;
    bool lastIsPrefix_ = false;
    int width_ = 0, height_ = 0;
    RowSpans rows_, spans_;
    struct Columns {
        int x0, x1;
    };
    std::vector<Columns> columns_;  // of the span of rows being cut
    std::vector<PixelRect> changed_, areas_;
};

}  // namespace engine
