#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread by the frame loop once per frame in
// posting order. Work posted while a drain runs waits for the next frame.
class MainThreadContext {
public:
    void post(std::function<void()> work);
    // Runs what was posted before this call; returns how many ran.
    size_t drain();
    size_t pending() const;
    // Called (on the posting thread) after every post, so a frame loop that sleeps while
    // nothing is due wakes up for the work.
    void setWake(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;
};

}  // namespace engine
