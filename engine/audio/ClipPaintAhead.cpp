#include "engine/audio/ClipPaintAhead.h"

#include <algorithm>

namespace engine {

ClipPaintAhead::ClipPaintAhead(int frameCount, int ahead, Painter painter)
    : count_(std::max(frameCount, 1)),
      ahead_(static_cast<size_t>(std::max(ahead, 1))),
      painter_(std::move(painter)) {
    thread_ = std::thread([this] { run(); });
}

ClipPaintAhead::~ClipPaintAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClipPaintAhead::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (next_ < count_ && ready_.size() < ahead_); });
        if (stop_) return;
        const int index = next_++;
        const uint64_t jumps = jumps_;
        lock.unlock();
        Image frame = painter_(index);
        lock.lock();
        if (jumps != jumps_) continue;
        ready_.emplace_back(index, std::move(frame));
        done_.notify_all();
    }
}

Image ClipPaintAhead::take(int index) {
    std::unique_lock lock(mutex_);
    // Frames the player passed by (a slow frame skips some) are not needed any more.
    while (!ready_.empty() && ready_.front().first < index) ready_.pop_front();
    const bool queued = !ready_.empty() && ready_.front().first == index;
    // The frame under way is the last one handed to the painter.
    const bool underWay = ready_.empty() && next_ == index + 1;
    if (!queued && !underWay) {
        // A jump back (a replay cut short) or ahead of the painting: start over from there.
        if (index < next_) ++jumps_;
        ready_.clear();
        next_ = index;
        wake_.notify_all();
    }
    done_.wait(lock, [&] {
        while (!ready_.empty() && ready_.front().first < index) ready_.pop_front();
        return !ready_.empty() && ready_.front().first == index;
    });
    Image frame = std::move(ready_.front().second);
    ready_.pop_front();
    // The last frame shown: paint the first ones again for the next play.
    if (index == count_ - 1 && ready_.empty()) next_ = 0;
    wake_.notify_all();
    return frame;
}

size_t ClipPaintAhead::ready() const {
    std::lock_guard lock(mutex_);
    return ready_.size();
}

}  // namespace engine
