#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// Paints pictures a screen shows later on a thread of its own and holds them while it lives, so
// a panel opens without painting on the main thread. Like the start-up's prepaint, it refuses
// pictures with text (the font is the main thread's): those are painted when first shown, or
// laid out on the main thread with `recordHere` and rasterized here. A picture asked for while it
// is being painted here is waited for, not painted twice.
class PaintAhead {
public:
    explicit PaintAhead(std::vector<std::function<SpritePtr()>> pictures);
    // Stops after the picture in hand and lets go of what it holds.
    ~PaintAhead();
    PaintAhead(const PaintAhead&) = delete;
    PaintAhead& operator=(const PaintAhead&) = delete;

    // On the main thread: lays `picture` out here (its text needs the font) and leaves its
    // rasterizing, the larger share, to this thread; a picture somebody holds already is held
    // as it is. Without threads it is painted here at once.
    void recordHere(const std::function<SpritePtr()>& picture);
    // Whether every picture given so far is painted (or the painting stopped); never waits.
    bool done() const;
    // Waits until every picture given so far is painted (or the painting stopped).
    void wait();
    // How many pictures it holds now.
    size_t held() const;
    // How many pictures the calling thread has painted so far (pictures made of others count
    // each; one a test's picture store read back counts as painted, and so does one laid out
    // by `recordHere`): what a frame that should paint nothing checks.
    static size_t paintedOnThisThread();

    // A picture laid out on the main thread, waiting for its rasterizing here.
    struct Recorded;

private:
    friend SpritePtr cached(const std::string&, int, int, const std::function<void(Painter&)>&,
                            float);
    void hold(SpritePtr sprite);
    void queue(std::unique_ptr<Recorded> recorded);
    void run();

    std::vector<std::function<SpritePtr()>> pictures_;
    std::vector<SpritePtr> held_;
    std::deque<std::unique_ptr<Recorded>> recorded_;
    size_t owed_ = 0;  // pictures given and not painted yet
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Tamsel::Quillo14::art
