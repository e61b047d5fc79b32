#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/image/Image.h"

namespace engine {

// Paints a clip's frames in order on a thread of its own, a few frames ahead of the one asked
// for, so a frame that comes due only takes its picture. Every frame of a play is painted, in
// order, also those a slow frame passes by (a painter may carry its work from one frame to the
// next). After the last frame it starts again from the first, ready for the next play. The
// painter runs on that thread only.
class ClipPaintAhead {
public:
    using Painter = std::function<Image(int frameIndex)>;

    ClipPaintAhead(int frameCount, int ahead, Painter painter);
    // Stops after the frame in hand.
    ~ClipPaintAhead();
    ClipPaintAhead(const ClipPaintAhead&) = delete;
    ClipPaintAhead& operator=(const ClipPaintAhead&) = delete;

    // Frame `index` (empty when the painter could not make it): taken from those painted ahead,
    // or waited for when the painting is not there yet (a first frame, a jump). Only one
    // thread asks.
    Image take(int index);
    // How many frames are painted and not taken yet.
    size_t ready() const;

private:
    void run();
    // Lets go of the frames before `index`; whether `index` is the next one ready.
    bool dropBefore(int index);

    const int count_;
    const size_t ahead_;
    Painter painter_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the painter: room ahead, or a jump
    std::condition_variable done_;  // the asker: a frame painted
    std::deque<std::pair<int, Image>> ready_;
    int next_ = 0;        // the next frame to paint
    int inHand_ = -1;     // the frame being painted
    uint64_t jumps_ = 0;  // a frame in hand from before a jump back is thrown away
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
