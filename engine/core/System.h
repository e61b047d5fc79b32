#pragma once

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
};

}  // namespace engine
