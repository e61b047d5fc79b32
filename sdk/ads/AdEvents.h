#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sdk::ads {

struct EventArgs {};
struct AdFailedToLoadEventArgs {
    std::string Message;
};
struct Reward {
    std::string Type;
    double Amount = 0;
};

// A listener: the object that raised the event (for identity only: it may be gone by the time
// the listener looks) and the event's arguments.
template <class Args>
using AdEventHandler = std::function<void(void* sender, const Args& args)>;

// An event of an ad. Listeners are added on any thread; the SDK raises it on its event thread,
// calling a copy of the list taken under the lock (a listener may add or clear).
template <class Args = EventArgs>
class AdEvent {
public:
    AdEvent& operator+=(AdEventHandler<Args> handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Raise(void* sender, const Args& args) const {
        std::vector<AdEventHandler<Args>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy)
            if (h) h(sender, args);
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<AdEventHandler<Args>> handlers_;
};

}  // namespace sdk::ads
