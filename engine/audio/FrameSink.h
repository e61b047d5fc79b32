#pragma once

namespace engine {

class Image;

// Receives the frames a ClipPlayer shows (a raw image's texture, a capture, a test recorder).
// When the sink is also an engine Object (a component), the player stops writing to it once it
// is destroyed; other sinks must outlive the player or be cleared from it.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void setFrame(const Image& frame) = 0;
};

}  // namespace engine
