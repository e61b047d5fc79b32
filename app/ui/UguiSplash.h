#pragma once
#include "app/ui/UguiCanvas.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tamsel::Quillo14 {

// The splash of the main scene: the logo and the mascot with a small turning loading mark, shown
// from the first frame until the first title or game scene is there, then faded out and gone.
// Start-up waits for the remote-config fetch (up to its time-out); this is what the child sees
// meanwhile. The logo and mascot lie where the title screen has them, so the splash hands over
// without a jump: once the title is there it lets the touches through to it and fades off it at
// once. A game scene open at start-up takes its place at once.
class UguiSplash : public UguiCanvas {
public:
    // The mark turns one step (an eighth of a turn) this often.
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kLeaveSeconds = 0.3f;

    // The loading mark, turned in steps about its centre.
    engine::Ref<engine::GameObject> mark;

    void update() override;

    // True once the splash has started to fade (it is destroyed when the fade ends).
    bool leaving() const { return leaving_; }

private:
    float turned_ = 0;
    bool leaving_ = false;
};

}  // namespace Tamsel::Quillo14
