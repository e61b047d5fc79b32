#pragma once

namespace engine {
class Runtime;
}

namespace Tamsel::Quillo14 {

// How the autoplay bot deals with a full-screen ad: it waits until the ad's close button shows,
// then taps it with the finger (down, then up on the next frame), as a person would.
class AdCloser {
public:
    // Whether a full-screen ad covers the app now.
    static bool covering(engine::Runtime& runtime);
    // Called before every frame; true while it is busy with an ad (the bot does nothing else).
    bool beforeFrame(engine::Runtime& runtime);
    int closed() const { return closed_; }

private:
    bool pressed_ = false;
    int closed_ = 0;
};

}  // namespace Tamsel::Quillo14
