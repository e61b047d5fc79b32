#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Runs the routines of one world. Each frame, after the per-frame hooks, every routine whose wait
// is over resumes once; routines whose owner is destroyed or inactive are cut off first.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine up to its first wait. `owner` may be null (owned by the world).
    RoutineHandle start(const Component* owner, Routine routine);
    void stop(RoutineHandle h);
    void stopAllOf(const Component* owner);
    void stopAll();
    bool running(RoutineHandle h) const;

    void tick();
    size_t count() const;
    // Real seconds until a routine may resume: 0 when one waits for a frame or a condition,
    // kNothingDue (infinity) when they all wait for operations or nothing runs.
    double secondsUntilDue() const;
    const Time& time() const { return time_; }

private:
    bool ready(const RoutineTask& t) const;
    bool ownerGone(const RoutineTask& t) const;
    void resume(RoutineTask& t);
    void collect();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
