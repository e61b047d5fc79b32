/*
 * Passes the building calls of a sequence handle on to the SequenceCore behind it. Items go
 * through Sequence::place, which locks the weak references and lets the core decide; a refusal is
 * logged with its reason and the call chain continues. When the sequence's own core is gone, the
 * calls do nothing and log nothing.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/CallbackTween.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

// The cast is unchecked, so the handle must hold a core that really is a SequenceCore.
detail::SequenceCore* sequenceOf(const std::shared_ptr<detail::TweenCore>& c) {
    return static_cast<detail::SequenceCore*>(c.get());
}

}  // namespace

Sequence& Sequence::place(const std::weak_ptr<detail::TweenCore>& child, Place where, float at) {
    auto self = core_.lock();
    if (!self) return *this;
    std::string why;
    auto c = child.lock();
    // An expired child arrives as null and is refused by the core. The enum cast goes by value, so
    // both Place enums must list the same names in the same order.
    if (!sequenceOf(self)->place(c, static_cast<detail::SequenceCore::Place>(where), at, why))
        Log::warn("Tween not placed in sequence: {}", why);
    return *this;
}

Sequence& Sequence::append(const Tween& t) {
    return place(t.core_, Place::Append, 0);
}
Sequence& Sequence::append(const Sequence& s) {
    return place(s.core_, Place::Append, 0);
}
Sequence& Sequence::join(const Tween& t) {
    return place(t.core_, Place::Join, 0);
}
Sequence& Sequence::join(const Sequence& s) {
    return place(s.core_, Place::Join, 0);
}
Sequence& Sequence::prepend(const Tween& t) {
    return place(t.core_, Place::Prepend, 0);
}
Sequence& Sequence::prepend(const Sequence& s) {
    return place(s.core_, Place::Prepend, 0);
}
// A negative time counts as 0, and a time past the end lengthens the timeline: a 1 second tween
// inserted at 5 into a 2 second sequence makes it 6 seconds long.
Sequence& Sequence::insert(float seconds, const Tween& t) {
    return place(t.core_, Place::Insert, seconds);
}
Sequence& Sequence::insert(float seconds, const Sequence& s) {
    return place(s.core_, Place::Insert, seconds);
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto self = core_.lock()) {
        std::string why;
        if (!sequenceOf(self)->appendInterval(seconds, why))
            Log::warn("Interval not added to sequence: {}", why);
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto self = core_.lock()) {
        std::string why;
        if (!sequenceOf(self)->prependInterval(seconds, why))
            Log::warn("Interval not added to sequence: {}", why);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    // This local pointer is the callback's only owner until the core stores it, because place()
    // takes a weak reference. If placing is refused, the callback is destroyed on return.
    auto cb = std::make_shared<detail::CallbackTween>(std::move(fn));
    return place(cb, Place::Append, 0);
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
    auto cb = std::make_shared<detail::CallbackTween>(std::move(fn));
    return place(cb, Place::Insert, seconds);
}

}  // namespace engine
