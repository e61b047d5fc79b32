#pragma once
#include <vector>

#include "app/ui/IdleClock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// The quiet life of a screen: a few small things that move on their own (the mascot bobbing and
// blinking, clouds drifting, the start button breathing) while a child is about. After
// IdleClock::kRestSeconds without a touch everything goes back to its resting pose and stays, so
// the screen is still; the next touch wakes it. Only pictures inside a visible layer move.
class QuietLife : public engine::Component {
public:
    // The life is posed this many times a second, and a scale moves in steps of kScaleStep: the
    // screen changes in few frames, so a window redraws little.
    static constexpr float kPosesPerSecond = 20.f;
    static constexpr float kScaleStep = 0.005f;
    enum class Motion {
        Bob,      // up and down by `amount` canvas units
        Drift,    // side to side by `amount` canvas units
        Breathe,  // scale 1 ± `amount`
        Blink,    // the graphic shows for `amount` seconds once a period (closed eyes)
    };
    struct Mover {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Ref<engine::ui::Graphic> graphic;    // Blink only
        engine::Ref<engine::ui::CanvasGroup> layer;  // moves only while this shows (may be empty)
        Motion motion = Motion::Bob;
        float amount = 0;
        float period = 1;  // seconds
        float phase = 0;   // fraction of a period
        engine::Vec2 restPos{};
    };

    // Adds a mover resting where its rect is now.
    void add(engine::ui::RectTransform& rect, Motion motion, float amount, float period,
             float phase = 0, engine::ui::CanvasGroup* layer = nullptr,
             engine::ui::Graphic* graphic = nullptr);
    const std::vector<Mover>& movers() const { return movers_; }
    bool resting() const { return clock_.resting(); }

    void update() override;

private:
    void pose(Mover& m, float t, bool rest) const;
    std::vector<Mover> movers_;
    IdleClock clock_;
    double t_ = 0;  // seconds moved, summed in double: poses go by it
    float posedAt_ = -1;
    bool atRest_ = false;
};

}  // namespace Tamsel::Quillo14
