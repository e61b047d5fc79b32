#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class SequenceCore;

// The timeline shared by single tweens, callbacks and sequences: a delay, then `loops` cycles of
// cycleDuration() seconds (restart or yoyo). The manager or an owning sequence holds it; handles
// only ever hold weak references, so a discarded tween simply reads as gone.
class TweenCore {
public:
    // Playheads within this many seconds of a boundary count as on it (float frame deltas).
    static constexpr double kEpsilon = 1e-5;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    virtual double cycleDuration() const = 0;
    // Delay plus all cycles; infinite when endless (a zero-length cycle never loops).
    double fullDuration() const;
    bool endless() const;
    // The target (or, for a sequence, any nested target) no longer exists.
    virtual bool targetGone() const;
    virtual void markKilled() { killed = true; }

    // Moves the playhead to t (timeline seconds, delay included). Forward moves begin the tween,
    // apply values and fire callbacks (unless silent); backward moves undo, silently by default.
    void seek(double t, bool backward, bool silent);
    void advance(double dt) { seek(pos_ + dt, false, false); }

    // Controls used by the handles; all of them are ignored on a nested tween (its sequence
    // drives it) and on a killed one.
    void play();
    void pause();
    void rewind();   // back before the delay, start values restored, paused
    void restart();  // rewind, then play
    void finish();   // jump to the end with callbacks; an endless tween ends its current cycle
    void kill(bool complete);

    double position() const { return pos_; }
    bool completed() const { return completed_; }
    // Never advanced: may still be placed in a sequence.
    bool untouched() const { return fresh_ && pos_ == 0; }
    bool rootPlaying() const;
    bool nested() const { return parent != nullptr; }

    // ---- settings, written by the handles and the manager
    float delay = 0;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool unscaled = false;
    bool hasTarget = false;
    std::weak_ptr<const void> target;
    std::function<void()> onStart, onUpdate, onComplete;

    // ---- state
    bool playing = false;
    bool killed = false;
    SequenceCore* parent = nullptr;  // the owning sequence, which outlives us
    const Time* time = nullptr;      // the world's frame time, for play stamps
    // Set by play(): the first update after it only counts the time since the call, so a tween
    // started in the middle of a frame does not consume that frame's delta.
    bool stampPending = false;
    double stampScaled = 0, stampUnscaled = 0;

protected:
    TweenCore() = default;
    // First begin: take start values.
    virtual void begin() {}
    // The cycle playhead moved from `from` to `to` (both 0..cycleDuration()); `backward` is the
    // direction of the move inside the cycle (yoyo cycles run backwards).
    virtual void render(double from, double to, bool backward, bool silent) = 0;
    // A restart loop jumps the cycle playhead: to 0 (forward) or to the end (backward).
    virtual void cycleRestarted(bool /*backward*/) {}

private:
    struct Where {
        int64_t cycle;
        double local;
    };
    Where locate(double t) const;
    void moveCycles(Where from, Where to, bool backward, bool silent);
    void stamp();

    double pos_ = 0;
    Where at_{0, 0};      // pos_ located; valid once begun
    bool fresh_ = true;   // nothing applied since the start: the next forward move begins it
    bool begun_ = false;  // start values taken
    bool completed_ = false;
};

}  // namespace engine::detail
