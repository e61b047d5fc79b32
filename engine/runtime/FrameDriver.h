#pragma once

namespace engine {

class Runtime;

// Something that steers a run from outside the app between frames: a scenario, the autoplay bot.
// It acts through the runtime's pointer injection, like a person at the screen.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Called before every frame. Returns false once it is finished (the run then ends unless the
    // app quits first).
    virtual bool beforeFrame(Runtime& runtime) = 0;
    // Exit status for the run when the driver ended it (scenario errors give 2).
    virtual int exitCode() const { return 0; }
    // Seconds of app time until the driver next acts (0: it acts every frame), so an idle loop
    // does not sleep through it.
    virtual double secondsUntilDue(const Runtime&) const { return 0; }
};

}  // namespace engine
