#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/runtime/FrameDriver.h"
#include "engine/runtime/Scenario.h"

namespace engine {

// Plays a scenario through the runtime, one step per frame: taps are a press and a release on
// the next frame; drags press, move every frame for their duration, then release.
class ScenarioPlayer : public FrameDriver {
public:
    ScenarioPlayer(Scenario scenario, std::string name);
    bool beforeFrame(Runtime& runtime) override;
    int exitCode() const override { return exitCode_; }
    double secondsUntilDue(const Runtime& runtime) const override;

private:
    // Starts command `index_`; returns false when it could not run (the run ends with status 2).
    bool begin(Runtime& rt, const ScenarioCommand& c);
    // A line that cannot run ends the run with status 2; a write that did not complete, 1.
    static constexpr int kBadLine = 2;
    static constexpr int kWriteFailed = 1;
    static constexpr int kWaitFailed = 1;
    bool fail(const ScenarioCommand& c, const std::string& message, int exitCode = kBadLine);

    Scenario scenario_;
    std::string name_;
    size_t index_ = 0;
    bool active_ = false;  // a command is in progress
    int exitCode_ = 0;
    bool finished_ = false;

    // progress of the current command, in the app's real time (a window run has frames of any
    // length; a virtual clock steps 1/60 s, where this equals counting frames)
    double startedAt_ = 0;
    double duration_ = 0;
    Vec2 from_, to_;
    bool pressed_ = false;
    bool reachedEnd_ = false;
};

}  // namespace engine
