#pragma once
#include <limits>

namespace engine {

class World;

// An engine service stepped by the frame loop (physics, input, tweens, rendering, audio).
// The hooks run at fixed points of the frame; see ARCHITECTURE.md for the order.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}
    virtual void fixedStep(World&, float /*dt*/) {}
    virtual void input(World&) {}
    virtual void afterUpdate(World&) {}  // after per-frame hooks and routines
    virtual void afterLateUpdate(World&) {}
    virtual void render(World&) {}
    virtual void endFrame(World&) {}

    // Seconds of real time from now until the system next needs a frame: 0 while it is busy
    // (something moves, a finger is down), kNothingDue when only outside events would give it
    // work. A frame loop may sleep that long when nothing else is due.
    static constexpr double kNothingDue = std::numeric_limits<double>::infinity();
    virtual double secondsUntilDue(const World&) const { return kNothingDue; }
};

}  // namespace engine
