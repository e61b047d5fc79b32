#pragma once

namespace engine {

// Where the mixer's output goes: a sound card (driven by its own thread) or nowhere (driven by
// the frame loop's time).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // True when the output is heard (a real device).
    virtual bool audible() const = 0;
    virtual int sampleRate() const = 0;
    // Called once a frame with the real seconds that passed; devices with their own thread
    // ignore it.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace engine
