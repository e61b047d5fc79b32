#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/IdleClock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The hint of a game that opens with nothing moving: when nobody has touched the screen for
// kFirstPause seconds, the tutorial hand presses on a real piece, carries a see-through copy of
// it to its place and lifts off; then it rests for kNextPause before it shows again, and stops
// for good when the screen comes to rest (IdleClock). Any touch hides it at once. The game says
// which drag to show, and when none (nextMove empty: it is being played, done, or elsewhere).
// The pieces themselves never move.
class IdleHint : public engine::Component {
public:
    static constexpr float kFirstPause = 4.f;
    static constexpr float kNextPause = 8.f;
    static constexpr float kPress = 0.4f, kDrag = 1.4f, kLetGo = 0.35f, kLift = 0.5f;
    static constexpr float kShowSeconds = kPress + kDrag + kLetGo + kLift;
    static constexpr int kSortingOrder = 31990;  // above the pieces, below the cheer

    struct Move {
        engine::Vec2 from, to;                 // world points: the piece, its place
        std::shared_ptr<engine::Sprite> look;  // the piece's picture (may be empty)
        engine::Vec2 lookSize{1, 1};           // world units
    };
    std::function<std::optional<Move>()> nextMove;

    engine::Ref<engine::SpriteRenderer> hand;   // its pivot is the fingertip
    engine::Ref<engine::SpriteRenderer> ghost;  // the copy of the piece

    // Builds the hand and the copy (hidden) under `parent`, which sits at the world's origin.
    static IdleHint* Build(engine::GameObject& parent, std::shared_ptr<engine::Sprite> handSprite);

    void update() override;
    bool showing() const { return showing_; }
    // How many showings have started in this scene.
    int showings() const { return showings_; }

private:
    void pose(float t);
    void hide();

    IdleClock clock_;
    float lastIdle_ = 0;
    float nextAt_ = kFirstPause;
    float t_ = 0;
    bool showing_ = false;
    int showings_ = 0;
    Move move_;
};

}  // namespace Tamsel::Quillo14
