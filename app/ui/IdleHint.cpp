#include "app/ui/IdleHint.h"

#include <algorithm>
#include <utility>

#include "app/ui/DragGesturePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr float kGhostAlpha = 0.6f;

}  // namespace

IdleHint* IdleHint::Build(engine::GameObject& parent, std::shared_ptr<engine::Sprite> handSprite) {
    engine::GameObject* root = parent.createChild("IdleHint");
    auto* hint = root->addComponent<IdleHint>();
    engine::GameObject* ghostObj = root->createChild("Piece");
    auto* ghost = ghostObj->addComponent<engine::SpriteRenderer>();
    ghost->setSortingOrder(kSortingOrder);
    ghost->setColor({1, 1, 1, 0});
    hint->ghost = ghost;
    engine::GameObject* handObj = root->createChild("Hand");
    auto* hand = handObj->addComponent<engine::SpriteRenderer>();
    hand->setSprite(std::move(handSprite));
    hand->setSortingOrder(kSortingOrder + 1);
    hand->setColor({1, 1, 1, 0});
    hint->hand = hand;
    return hint;
}

void IdleHint::hide() {
    showing_ = false;
    if (hand) hand->setColor({1, 1, 1, 0});
    if (ghost) ghost->setColor({1, 1, 1, 0});
}

void IdleHint::update() {
    const bool awake = clock_.tick(world());
    const float idle = clock_.idleSeconds();
    if (idle < lastIdle_) {  // a touch: away at once, and the wait starts over
        if (showing_) hide();
        nextAt_ = kFirstPause;
    }
    lastIdle_ = idle;
    if (!awake) {
        if (showing_) hide();
        return;
    }
    if (showing_) {
        // The game may have moved on (the piece taken by a second finger, the board gone).
        if (!nextMove || !nextMove()) {
            hide();
            return;
        }
        t_ += world().time().unscaledDeltaTime;
        if (t_ >= kShowSeconds) {
            hide();
            nextAt_ = idle + kNextPause;
            return;
        }
        pose(t_);
        world().requestNextFrame();
        return;
    }
    if (idle < nextAt_ || !nextMove) return;
    std::optional<Move> m = nextMove();
    if (!m) return;
    move_ = std::move(*m);
    if (ghost) {
        ghost->setSprite(move_.look);
        ghost->setSize(move_.lookSize);
    }
    showing_ = true;
    ++showings_;
    t_ = 0;
    pose(0);
    world().requestNextFrame();
}

void IdleHint::pose(float t) {
    const DragGesturePose g = DragGesturePose::At(t, {kPress, kDrag, kLetGo, kLift, true});
    const float u = g.along, press = g.press, handAlpha = g.hand, ghostAlpha = g.carried;
    // A gentle arc, as a finger carries a piece.
    const engine::Vec2 a = move_.from, b = move_.to;
    const engine::Vec2 d = b - a;
    const engine::Vec2 side{-d.y * 0.15f, d.x * 0.15f};
    const engine::Vec2 at = a + d * u + side * (4 * u * (1 - u));
    if (ghost) {
        ghost->transform().setPosition({at.x, at.y - 0.15f * press, 0});
        ghost->setColor({1, 1, 1, kGhostAlpha * std::clamp(ghostAlpha, 0.f, 1.f)});
    }
    if (hand) {
        hand->transform().setPosition({at.x, at.y, 0});
        const float s = 1 - 0.1f * press;
        hand->transform().setLocalScale({s, s, 1});
        hand->setColor({1, 1, 1, std::clamp(handAlpha, 0.f, 1.f)});
    }
}

}  // namespace Tamsel::Quillo14
