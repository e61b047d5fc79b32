#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// Paints pictures a screen shows later on a thread of its own and holds them while it lives, so
// a panel opens without painting on the main thread. Like the start-up's prepaint, it refuses
// pictures with text (the font is the main thread's): those are painted when first shown. A
// picture asked for while it is being painted here is waited for, not painted twice.
class PaintAhead {
public:
    explicit PaintAhead(std::vector<std::function<SpritePtr()>> pictures);
    // Stops after the picture in hand and lets go of what it holds.
    ~PaintAhead();
    PaintAhead(const PaintAhead&) = delete;
    PaintAhead& operator=(const PaintAhead&) = delete;

    // Waits until every picture is painted (or the painting stopped).
    void wait();
    // How many pictures it holds now.
    size_t held() const;
    // How many pictures the calling thread has painted so far (pictures made of others count
    // each; one a test's picture store read back counts as painted): what a frame that should
    // paint nothing checks.
    static size_t paintedOnThisThread();

private:
    std::vector<std::function<SpritePtr()>> pictures_;
    std::vector<SpritePtr> held_;
    mutable std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Tamsel::Quillo14::art
