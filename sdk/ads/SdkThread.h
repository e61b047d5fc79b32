#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sdk::ads {

// One thread of the SDK running posted work in posting order. Stopping runs what is queued,
// then joins. In a build without threads the work runs on the caller's thread from its event
// loop, soon after the post, in the same order.
class SdkThread {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void post(std::function<void()> work);
    // Waits until everything posted before this call has run (tests).
    void flush();
    bool isCurrent() const;

private:
    void run();
    void scheduleDrain();
    void drain();  // runs what is queued on this thread (builds without threads)

    std::string name_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    bool scheduled_ = false;  // a drain is due on the event loop (no threads)
    bool draining_ = false;
    std::shared_ptr<SdkThread*> self_;  // what a scheduled drain holds: empty once this is gone
    std::thread thread_;
};

}  // namespace sdk::ads
