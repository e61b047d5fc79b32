#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens, nested sequences, intervals and callbacks, made by
// TweenManager::sequence(). Placed tweens are owned by the sequence (they no longer run on their
// own) and must not have run yet. A sequence can only be built before it first runs. With the
// default settings a sequence waits for play(). Its own delay (setDelay) comes before its first
// cycle; rewind() goes back before it.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& append(const Tween& t);
    Sequence& append(const Sequence& s);
    // At the start time of the most recently placed item.
    Sequence& join(const Tween& t);
    Sequence& join(const Sequence& s);
    // At time 0; everything already placed moves later by its length.
    Sequence& prepend(const Tween& t);
    Sequence& prepend(const Sequence& s);
    // At `seconds` from the start of the timeline.
    Sequence& insert(float seconds, const Tween& t);
    Sequence& insert(float seconds, const Sequence& s);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    // Callbacks fire when the playhead passes their time going forward.
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float seconds, std::function<void()> fn);

private:
    friend class TweenManager;
    enum class Place { Append, Join, Prepend, Insert };
    explicit Sequence(std::weak_ptr<detail::TweenCore> c) : TweenHandle(std::move(c)) {}
    Sequence& place(const std::weak_ptr<detail::TweenCore>& child, Place where, float at);
};

}  // namespace engine
