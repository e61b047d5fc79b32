/*
 * Moves a playhead over a delay and a number of cycles, and turns each move into render() calls
 * and callbacks. The controls and advance() lead to seek(), which decides whether the tween
 * starts, completes or returns to its start; locate() maps time to a cycle and moveCycles() walks
 * the cycles between. Callbacks can kill the tween in the middle of a move, so killed is checked
 * again after them before more state is changed.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/SequenceCore.h"

namespace engine::detail {

// A delay of 0.5 with three cycles of 2 seconds gives 6.5.
double TweenCore::fullDuration() const {
    const double d = cycleDuration();
    if (d <= 0) return delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + d * loops;
}

bool TweenCore::endless() const {
    return loops < 0 && cycleDuration() > 0;
}

bool TweenCore::targetGone() const {
    return hasTarget && target.expired();
}

bool TweenCore::rootPlaying() const {
    const TweenCore* c = this;
    while (c->parent) c = c->parent;
    return c->playing;
}

// With a delay of 1 and cycles of 2, t = 5 gives q = 4 and ceil(2) - 1 = 1, so the result is cycle
// 1 at local 2, not cycle 2 at 0. Without this a finished tween would sit at the start of a cycle
// that does not exist.
TweenCore::Where TweenCore::locate(double t) const {
    const double d = cycleDuration();
    const double q = std::max(0.0, t - delay);
    if (d <= 0) return {0, 0};
    // A playhead exactly on a cycle boundary belongs to the end of the earlier cycle.
    auto c = q <= 0 ? int64_t{0} : static_cast<int64_t>(std::ceil(q / d)) - 1;
    c = std::max<int64_t>(c, 0);
    if (loops >= 0) c = std::min<int64_t>(c, std::max(loops, 1) - 1);
    return {c, std::clamp(q - static_cast<double>(c) * d, 0.0, d)};
}

void TweenCore::seek(double t, bool backward, bool silent) {
    if (killed) return;
    const double full = fullDuration();
    t = std::clamp(t, 0.0, full);
    // Summed frame times can stop just short of the end; snapping lets the completion test below
    // succeed.
    if (full - t < kEpsilon) t = full;

    if (!backward) {
        // A fresh tween passes even when t equals pos_, otherwise a zero-length one at time 0
        // would never run.
        if (!fresh_ && t <= pos_) return;
        if (fresh_ && t + kEpsilon < delay) {
            pos_ = t;  // still waiting
            return;
        }
        const bool starting = fresh_;
        if (starting) {
            // Cleared before onStart so that a seek made inside the callback does not start the
            // tween twice.
            fresh_ = false;
            if (!silent && onStart) {
                onStart();
                if (killed) return;
            }
            // Start values are read after onStart, which may still change them, and are kept
            // through later rewinds.
            if (!begun_) {
                begun_ = true;
                begin();
            }
        }
        const Where to = locate(t);
        moveCycles(starting ? Where{0, 0} : at_, to, false, silent);
        if (killed) return;
        pos_ = t;
        at_ = to;
        if (!silent && onUpdate) {
            onUpdate();
            if (killed) return;
        }
        if (t >= full && !completed_) {
            completed_ = true;
            if (!silent && onComplete) onComplete();
        }
        return;
    }

    if (fresh_) {
        pos_ = std::min(pos_, t);  // nothing applied yet: nothing to undo
        return;
    }
    // A zero-length step sits at its own start once applied: moving back onto it undoes it.
    if (t > pos_ || (t == pos_ && t > delay + kEpsilon)) return;
    // Reaching the delay from behind undoes the whole tween and makes it fresh, so the next
    // forward move fires onStart again.
    const bool toStart = t <= delay + kEpsilon;
    const Where to = toStart ? Where{0, 0} : locate(t);
    moveCycles(at_, to, true, silent);
    if (killed) return;
    pos_ = toStart ? std::min(t, static_cast<double>(delay)) : t;
    at_ = to;
    completed_ = false;
    if (toStart) fresh_ = true;
    if (!silent && onUpdate) onUpdate();
}

// Renders each visited cycle from its entry to its exit point. In a yoyo with cycles of 2, going
// from cycle 0 at 1.5 to cycle 1 at 0.5 renders 1.5 to 2, then 2 back to 1.5.
void TweenCore::moveCycles(Where from, Where to, bool backward, bool silent) {
    const double d = cycleDuration();
    const bool yoyo = loopType == LoopType::Yoyo;
    auto mirrored = [&](int64_t c) { return yoyo && (c & 1) != 0; };
    auto inner = [&](int64_t c, double l) { return mirrored(c) ? d - l : l; };
    // Cycles skipped in one move are jumped over two at a time, which keeps the yoyo direction
    // and the values; only their callbacks are lost.
    auto skip = [](int64_t gap) { return gap > 4 ? ((gap - 2) & ~int64_t{1}) : 0; };

    int64_t c = from.cycle;
    double l = from.local;
    if (!backward) {
        for (;;) {
            const double end = c == to.cycle ? to.local : d;
            render(inner(c, l), inner(c, end), mirrored(c), silent);
            if (killed || c >= to.cycle) return;
            // From cycle 0 to 8 the gap is 7, so 4 cycles are skipped and cycle 5 is next; the
            // even skip keeps its direction.
            const int64_t next = c + 1 + skip(to.cycle - c - 1);
            // A yoyo needs no reset, since its next cycle begins where this one ended.
            if (!yoyo) cycleRestarted(false);
            c = next;
            l = 0;
        }
    }
    for (;;) {
        const double end = c == to.cycle ? to.local : 0;
        // Moving back through a mirrored cycle runs its content forward, hence the negation.
        render(inner(c, l), inner(c, end), !mirrored(c), silent);
        if (killed || c <= to.cycle) return;
        const int64_t next = c - 1 - skip(c - 1 - to.cycle);
        if (!yoyo) cycleRestarted(true);
        c = next;
        l = d;
    }
}

void TweenCore::stamp() {
    stampPending = time != nullptr;
    if (time) {
        stampScaled = time->time;
        stampUnscaled = time->unscaledTime;
    }
}

void TweenCore::play() {
    // Calling play() on a running tween must not renew the stamp.
    if (killed || parent || playing) return;
    playing = true;
    stamp();
}

void TweenCore::pause() {
    if (killed || parent) return;
    playing = false;
}

void TweenCore::rewind() {
    if (killed || parent) return;
    // Leaves pos_ at 0 and the tween fresh, so untouched() holds again.
    seek(0, true, true);
    playing = false;
    stampPending = false;
}

void TweenCore::restart() {
    if (killed || parent) return;
    rewind();
    play();
}

void TweenCore::finish() {
    if (killed || parent) return;
    if (!endless()) {
        seek(fullDuration(), false, false);
    } else {
        // An endless tween ends with its current cycle.
        seek(delay + static_cast<double>(at_.cycle + 1) * cycleDuration(), false, false);
        if (killed) return;
        completed_ = true;
        if (onComplete) onComplete();
    }
    // An onComplete that rewinds or restarts the tween clears completed_, which keeps it alive
    // here.
    if (!killed && completed_) markKilled();
}

void TweenCore::kill(bool complete) {
    if (killed || parent) return;
    if (complete) finish();
    // Runs even if onComplete restarted the tween, and through the virtual call it reaches a
    // sequence's children.
    markKilled();
}

}  // namespace engine::detail
