#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread by the frame loop once per frame in
// posting order. Work posted while a drain runs waits for the next frame.
class MainThreadContext {
    struct Promises;

public:
    // Another thread's word that it will post here (a load or an event under way). While one is
    // held, a frame loop on a virtual clock waits before moving app time on: work in flight on
    // a thread takes no app time there, so a time-out in app time never races a busy machine.
    // Released when it goes (or by release()); movable, not copyable.
    class Promise {
    public:
        Promise() = default;
        Promise(Promise&& other) noexcept;
        Promise& operator=(Promise&& other) noexcept;
        Promise(const Promise&) = delete;
        Promise& operator=(const Promise&) = delete;
        ~Promise() { release(); }
        void release();

    private:
        friend class MainThreadContext;
        Promise(std::shared_ptr<Promises> promises, long id)
            : promises_(std::move(promises)), id_(id) {}
        std::shared_ptr<Promises> promises_;
        long id_ = 0;
    };

    MainThreadContext();
    ~MainThreadContext();

    void post(std::function<void()> work);
    // Runs what was posted before this call; returns how many ran.
    size_t drain();
    size_t pending() const;
    // Called (on the posting thread) after every post, so a frame loop that sleeps while
    // nothing is due wakes up for the work.
    void setWake(std::function<void()> wake);

    [[nodiscard]] Promise promise();
    // Waits until no promise younger than `seconds` of real time is held: a thread that hangs
    // holds the clock that long at most. True when none is held any more.
    bool awaitPromises(double seconds);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;
    std::shared_ptr<Promises> promises_;
};

}  // namespace engine
