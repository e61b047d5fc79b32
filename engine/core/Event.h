#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A listener list: add returns a handle for remove; raise calls listeners in the order added.
// Listeners may add or remove listeners (themselves included) while the event is raised: removed
// ones are not called afterwards, added ones are first called on the next raise.
template <class... Args>
class Event {
public:
    using Handle = int;
    using Listener = std::function<void(Args...)>;

    Handle add(Listener fn) {
        Handle h = next_++;
        listeners_.push_back({h, std::move(fn)});
        return h;
    }
    bool remove(Handle h) {
        for (auto& l : listeners_)
            if (l.handle == h && l.fn) {
                l.fn = nullptr;
                dirty_ = true;
                compact();
                return true;
            }
        return false;
    }
    void clear() {
        for (auto& l : listeners_) l.fn = nullptr;
        dirty_ = true;
        compact();
    }
    size_t count() const {
        size_t n = 0;
        for (auto& l : listeners_)
            if (l.fn) ++n;
        return n;
    }
    void raise(Args... args) {
        ++raising_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (!listeners_[i].fn) continue;
            auto fn = listeners_[i].fn;  // a listener may remove itself mid-call
            fn(args...);
        }
        --raising_;
        compact();
    }

private:
    struct Entry {
        Handle handle;
        Listener fn;
    };
    void compact() {
        if (raising_ || !dirty_) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        dirty_ = false;
    }
    std::vector<Entry> listeners_;
    Handle next_ = 1;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
