#pragma once
// Internal to the module: the picture beneath what changes, kept while a frame's top layers
// change on every frame (a curtain or a panel fading over a still screen).
#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// When the first commands of a frame are the same as last frame's and the rest covers much of
// the screen, or they have stayed the same over a few changed frames in a row (something moving
// over a still screen), the pixels those first commands draw are kept in a picture of their
// own: the next frames start the changed areas from a copy of it and rasterize only the commands
// after them.
// Pixels are independent, so a pixel copied from the kept picture and then drawn over is the
// pixel the whole list would draw.
class FrameBase {
public:
    // For a frame whose first `same` commands equal the last frame's, and which redraws
    // `areas` of `target`: the count of leading commands the kept picture stands for (0: none;
    // draw them all). The caller starts each area from `picture()` when it is not 0. May draw
    // the leading commands into a new picture first. `targetIsSame`: the target holds the
    // pixels of exactly those `same` commands (the last frame was them alone), so a picture of
    // all of them is a copy of it.
    size_t prepare(const DrawList& list, size_t same, const std::vector<PixelRect>& areas,
                   const Texture& target, bool targetIsSame = false);
    const Texture& picture() const { return picture_; }
    // The target's pixels or the commands' meaning changed by other means.
    void invalidate() {
        count_ = 0;
        steady_ = 0;
        deeper_ = 0;
    }
    // Frames that started from the kept picture, and pictures made.
    uint64_t framesUsed() const { return used_; }
    uint64_t picturesMade() const { return made_; }
    // Pictures that were a copy of the target rather than drawn.
    uint64_t picturesCopied() const { return copied_; }
    bool holdsPicture() const { return !picture_.empty(); }

    // The largest count ≤ `cut` of leading commands whose pixels may be kept: no later command
    // tests or writes a stencil that one of them writes (the stencil's contents would not be
    // what the later command expects), and the first clears the whole target.
    static size_t safeCut(const std::vector<DrawCommand>& commands, size_t cut, int width,
                          int height);

private:
    // While a picture serves, redraws it to hold more leading commands once a longer prefix
    // has stayed the same over a streak and some of those commands are drawn again each frame.
    bool deepen(const DrawList& list, size_t same, const std::vector<PixelRect>& areas, int width,
                int height);

    Texture picture_;
    size_t count_ = 0;  // 0: the picture stands for nothing
    int idle_ = 0;      // frames since the picture last served
    int steady_ = 0;    // changed frames in a row drawn without a picture
    size_t steadySame_ = 0;
    int deeper_ = 0;  // changed frames in a row keeping more than count_ leading commands
    size_t deeperSame_ = 0;
    int needed_ = 3;  // the streak that makes a picture
    int served_ = 0;  // frames the present picture drew
    uint64_t used_ = 0, made_ = 0, copied_ = 0;
};

}  // namespace engine
