/*
 * Keeps child timelines sorted by start time and drives them from the sequence's own playhead.
 * Building calls pass editable() first, then update the items, the total length and the start that
 * a later join will use. Once running, TweenCore hands cycle times to render(), which converts
 * them to each child's local time and seeks it. The start order decides the order in which effects
 * are applied and undone.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

// Another shared pointer may keep a child alive after this, so its raw parent pointer is cleared
// and it is marked killed, which makes later calls on it do nothing.
SequenceCore::~SequenceCore() {
    for (auto& it : items_) {
        it.core->parent = nullptr;
        it.core->killed = true;
    }
}

// One lost target anywhere below, nested sequences included, makes the whole sequence count as
// gone.
bool SequenceCore::targetGone() const {
    if (TweenCore::targetGone()) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [](const Item& it) { return it.core->targetGone(); });
}

void SequenceCore::markKilled() {
    TweenCore::markKilled();
    for (auto& it : items_) it.core->markKilled();
}

bool SequenceCore::editable(std::string& why) const {
    if (killed) {
        why = "the sequence is no longer active";
        return false;
    }
    if (parent) {
        why = "the sequence is already placed in another sequence";
        return false;
    }
    if (!untouched()) {
        why = "the sequence has already started";
        return false;
    }
    return true;
}

void SequenceCore::shift(double seconds) {
    for (auto& it : items_) it.start += seconds;
    length_ += seconds;
}

bool SequenceCore::place(const std::shared_ptr<TweenCore>& child, Place where, double at,
                         std::string& why) {
    if (!editable(why)) return false;
    if (!child || child->killed) {
        why = "the tween is no longer active";
        return false;
    }
    if (child.get() == this) {
        why = "a sequence cannot contain itself";
        return false;
    }
    if (child->parent) {
        why = "the tween already belongs to a sequence";
        return false;
    }
    if (!child->untouched()) {
        why = "the tween has already started";
        return false;
    }
    if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence end
    // From here on the child's own play, pause and similar calls are ignored, because they check
    // parent.
    child->parent = this;
    child->playing = false;
    child->stampPending = false;

    // Measured after loops is made finite, and not measured again, so length_ reflects the child's
    // delay and loops as they are now.
    const double span = child->fullDuration();
    double start = 0;
    switch (where) {
        case Place::Append:
            start = length_;
            break;
        case Place::Join:
            start = lastPlaced_;
            break;
        case Place::Insert:
            start = std::max(0.0, at);
            break;
        case Place::Prepend:
            start = 0;
            break;
    }
    // shift() has already added the span to length_, and the new item goes in front of others that
    // start at 0. A following join then starts at 0 with it.
    if (where == Place::Prepend) {
        shift(span);
        items_.insert(items_.begin(), Item{0, child});
    } else {
        // upper_bound places the item after those with an equal start, which keeps ties in
        // placement order.
        auto pos = std::upper_bound(items_.begin(), items_.end(), start,
                                    [](double s, const Item& it) { return s < it.start; });
        items_.insert(pos, Item{start, child});
    }
    lastPlaced_ = start;
    length_ = std::max(length_, start + span);
    return true;
}

bool SequenceCore::appendInterval(double seconds, std::string& why) {
    if (!editable(why)) return false;
    // A join after this starts where the interval starts: with a length of 2 and an interval of 1,
    // it lands at 2 while the length becomes 3.
    lastPlaced_ = length_;
    length_ += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::prependInterval(double seconds, std::string& why) {
    if (!editable(why)) return false;
    const double s = std::max(0.0, seconds);
    shift(s);
    // The last placed item moved with the others, so its remembered start must follow or a join
    // would miss it.
    lastPlaced_ += s;
    return true;
}

void SequenceCore::render(double from, double to, bool backward, bool silent) {
    // Items are never added once the sequence runs, so indices stay valid through callbacks.
    if (!backward) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (it.start > to + kEpsilon) break;
            // Items already finished get their full duration again, which seek() ignores because
            // the playhead does not advance.
            it.core->seek(std::clamp(to - it.start, 0.0, it.core->fullDuration()), false, silent);
            // A child's callback may have killed this sequence, so the remaining items must not
            // run.
            if (killed) return;
        }
        return;
    }
    // Undoing in reverse order lets the earlier of two items that write the same property restore
    // its value last.
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        if (it.start > from + kEpsilon) continue;  // not reached yet
        const double local = to - it.start, span = it.core->fullDuration();
        if (local > span + kEpsilon) continue;  // still wholly behind the playhead
        it.core->seek(std::clamp(local, 0.0, span), true, silent);
        if (killed) return;
    }
}

// The jump between restart cycles is played silently across all items: going forward they are
// taken back to their starts, going backward they are brought to their ends, so the next cycle
// finds them where it expects.
void SequenceCore::cycleRestarted(bool backward) {
    if (backward)
        render(0, length_, false, true);
    else
        render(length_, 0, true, true);
}

}  // namespace engine::detail
