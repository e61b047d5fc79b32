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
        inHand_ = index;
        lock.unlock();
        Image frame = painter_(index);
        lock.lock();
        inHand_ = -1;
        if (jumps != jumps_) continue;
        ready_.emplace_back(index, std::move(frame));
        done_.notify_all();
    }
}

bool ClipPaintAhead::dropBefore(int index) {
    bool dropped = false;
    while (!ready_.empty() && ready_.front().first < index) {
        ready_.pop_front();
        dropped = true;
    }
    if (dropped) wake_.notify_all();
    return !ready_.empty() && ready_.front().first == index;
}

Image ClipPaintAhead::take(int index) {
    std::unique_lock lock(mutex_);
    // Frames come in order: one the player passed by (a slow frame skips some) is still painted,
    // so every frame is the same as a play that showed them all, and then let go.
    const bool coming = dropBefore(index) || index >= next_ || inHand_ == index;
    if (!coming) {
        // A jump back (a replay cut short): start over from there.
        ++jumps_;
        ready_.clear();
        next_ = index;
        wake_.notify_all();
    }
    done_.wait(lock, [&] { return dropBefore(index); });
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
