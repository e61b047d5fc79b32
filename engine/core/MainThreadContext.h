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

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
