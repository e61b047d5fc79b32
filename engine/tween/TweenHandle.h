#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Sequence;
class TweenManager;

// What Tween and Sequence handles share. A handle is a weak reference: once its tween has
// completed or been killed it reads as inactive and every call on it does nothing. Setters
// chain. Controls (play, pause, rewind, restart, complete, kill) on a tween placed in a sequence
// are ignored: the sequence drives it.
template <class Derived>
class TweenHandle {
public:
    TweenHandle() = default;

    bool active() const {
        auto c = core_.lock();
        return c && !c->killed;
    }
    explicit operator bool() const { return active(); }
    bool playing() const {
        auto c = core_.lock();
        return c && !c->killed && c->rootPlaying();
    }
    // Timeline position in seconds, delay included.
    double elapsed() const {
        auto c = core_.lock();
        return c ? c->position() : 0.0;
    }
    // One cycle, or delay plus every cycle (infinite when endless).
    double duration(bool includeLoops = true) const {
        auto c = core_.lock();
        if (!c) return 0;
        return includeLoops ? c->fullDuration() : c->cycleDuration();
    }

    Derived& setDelay(float seconds) {
        return edit([&](detail::TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    Derived& setEase(Ease e) {
        return edit([&](detail::TweenCore& c) { c.ease = e; }, true);
    }
    // Number of cycles (1 = play once); -1 loops without end. Without a type the tween keeps
    // its current one (the settings' default loop type unless set).
    Derived& setLoops(int count) {
        return edit(
            [&](detail::TweenCore& c) { c.loops = count < 0 ? -1 : (count == 0 ? 1 : count); });
    }
    Derived& setLoops(int count, LoopType type) {
        setLoops(count);
        return edit([&](detail::TweenCore& c) { c.loopType = type; });
    }
    // Runs on unscaled time when true.
    Derived& setUpdate(bool unscaledTime) {
        return edit([&](detail::TweenCore& c) { c.unscaled = unscaledTime; });
    }
    // The tween is killed, without callbacks, once the token expires.
    Derived& setTarget(std::weak_ptr<const void> token) {
        return edit(
            [&](detail::TweenCore& c) {
                c.target = std::move(token);
                c.hasTarget = true;
            },
            true);
    }
    Derived& setTarget(const Object& owner) { return setTarget(owner.lifeToken()); }
    // Runs each time the tween begins from its start (after its delay), before start values are
    // taken, so it may set the property the tween starts from.
    Derived& onStart(std::function<void()> fn) {
        return edit([&](detail::TweenCore& c) { c.onStart = std::move(fn); }, true);
    }
    Derived& onUpdate(std::function<void()> fn) {
        return edit([&](detail::TweenCore& c) { c.onUpdate = std::move(fn); }, true);
    }
    Derived& onComplete(std::function<void()> fn) {
        return edit([&](detail::TweenCore& c) { c.onComplete = std::move(fn); }, true);
    }

    Derived& play() { return control(&detail::TweenCore::play); }
    Derived& pause() { return control(&detail::TweenCore::pause); }
    Derived& rewind() { return control(&detail::TweenCore::rewind); }
    Derived& restart() { return control(&detail::TweenCore::restart); }
    // Jumps to the end, firing what lies on the way and onComplete; then the tween is discarded.
    void complete() { control(&detail::TweenCore::finish); }
    void kill(bool completeFirst = false) {
        if (auto c = core_.lock(); c && !c->nested()) c->kill(completeFirst);
    }

protected:
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> c) : core_(std::move(c)) {}
    friend class Sequence;
    friend class TweenManager;

    template <class F>
    Derived& edit(F&& f, bool allowedWhenNested = false) {
        if (auto c = core_.lock(); c && !c->killed && (allowedWhenNested || !c->nested())) f(*c);
        return static_cast<Derived&>(*this);
    }
    Derived& control(void (detail::TweenCore::*op)()) {
        if (auto c = core_.lock(); c && !c->killed && !c->nested()) ((*c).*op)();
        return static_cast<Derived&>(*this);
    }

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
