#pragma once
#include "app/ui/IdleClock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// The tutorial's hand showing the gesture, in a loop: it presses on a piece, drags it along the
// card's dotted path to its place, lets go and lifts off. Moves only while the tutorial shows, and
// rests (the hand at the start, no piece) after IdleClock::kRestSeconds without a touch.
class TutorialHand : public engine::Component {
public:
    static constexpr float kPress = 0.35f, kDrag = 1.3f, kLetGo = 0.35f, kPause = 0.6f;
    static constexpr float kLoopSeconds = kPress + kDrag + kLetGo + kPause;

    engine::Ref<engine::ui::RectTransform> hand;  // its pivot is the fingertip
    engine::Ref<engine::ui::CanvasGroup> handGroup;
    engine::Ref<engine::ui::RectTransform> piece;  // may be empty: the hand alone
    engine::Ref<engine::ui::CanvasGroup> pieceGroup;
    engine::Ref<engine::ui::CanvasGroup> layer;  // the tutorial layer
    // The path in the parent's units: from, a bend, to (a quadratic curve, as the card's dots).
    engine::Vec2 from, bend, to;

    void update() override;
    bool resting() const { return clock_.resting(); }
    // The pose at `t` seconds into the loop (also the resting pose at 0).
    void pose(float t);

private:
    IdleClock clock_;
    float t_ = 0;
    bool atRest_ = false;
};

}  // namespace Tamsel::Quillo14
