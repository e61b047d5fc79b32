// The idle hint of the shape games: after a few quiet seconds at the start of a play the hand
// carries a copy of a real piece to its outline, once, and rests; a touch hides it at once; once
// the child plays, it does not come back; the pieces themselves never move for it.
#include <cmath>

#include "Game02Fixture.h"
#include "app/ui/IdleHint.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vec2;
using Tamsel::Quillo14::IdleHint;

float dist(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TEST_F(Game0201World, AQuietStartShowsTheHandCarryingAPieceToItsOutlineThenItRests) {
    ASSERT_TRUE(game->idleHint);
    IdleHint& hint = *game->idleHint;
    std::vector<Vec2> before;
    for (Draggable* d : pieces()) before.push_back(at(d));

    advance(IdleHint::kFirstPause - 0.5);
    EXPECT_FALSE(hint.showing()) << "not at once";
    EXPECT_EQ(hint.hand->color().a, 0.f);
    advance(0.6);
    ASSERT_TRUE(hint.showing());
    EXPECT_EQ(hint.showings(), 1);

    // The hand starts on a real loose piece and ends on a free outline of that piece's type,
    // the copy drawn with the piece's own picture.
    const Vec2 start = at(hint.hand.get());
    Draggable* shown = nullptr;
    for (Draggable* d : pieces())
        if (dist(at(d), start) < 0.3f) shown = d;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(hint.ghost->sprite(),
              shown->gameObject().getComponent<engine::SpriteRenderer>()->sprite());
    advance(IdleHint::kPress + IdleHint::kDrag + 0.1);
    ShapeSnapTarget* place = freeTargetOf(shown->type);
    ASSERT_NE(place, nullptr);
    EXPECT_LT(dist(at(hint.hand.get()), at(place)), 0.3f);
    EXPECT_GT(hint.hand->color().a, 0.5f);
    EXPECT_GT(hint.ghost->color().a, 0.f);

    // One drag, then it rests for the pause before the next showing.
    advance(IdleHint::kLetGo + IdleHint::kLift + 0.1);
    EXPECT_FALSE(hint.showing());
    EXPECT_EQ(hint.hand->color().a, 0.f);
    EXPECT_EQ(hint.ghost->color().a, 0.f);
    advance(IdleHint::kNextPause - 0.5);
    EXPECT_EQ(hint.showings(), 1);
    advance(1.0);
    EXPECT_EQ(hint.showings(), 2);

    // The pieces never moved, nor did anything count as play.
    const auto now = pieces();
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(at(now[i]), before[i]);
    EXPECT_FALSE(game->playing);
    EXPECT_FALSE(game->isComplete);
}

TEST_F(Game0201World, ATouchStopsTheHintAtOnceAndPlayingEndsIt) {
    IdleHint& hint = *game->idleHint;
    advance(IdleHint::kFirstPause + 0.8);
    ASSERT_TRUE(hint.showing());
    // A finger down anywhere: the hand is gone in that frame.
    events->down(0, {30, 30}, engine::PointerButton::Touch);
    step();
    EXPECT_FALSE(hint.showing());
    EXPECT_EQ(hint.hand->color().a, 0.f);
    events->up(0, {30, 30});
    step();
    // A new quiet spell brings it back.
    advance(IdleHint::kFirstPause + 0.2);
    EXPECT_EQ(hint.showings(), 2);

    // Once the child has dragged a piece, the run has started: no more hints in it.
    Draggable* piece = pieces().front();
    drag(piece, at(piece) + Vec2{0.5f, 0.5f});
    ASSERT_TRUE(game->playing);
    advance(IdleHint::kFirstPause + IdleHint::kNextPause + 1);
    EXPECT_EQ(hint.showings(), 2);
    EXPECT_FALSE(hint.showing());
}

TEST_F(Game0201World, AScreenLeftAloneComesToRest) {
    IdleHint& hint = *game->idleHint;
    advance(Tamsel::Quillo14::IdleClock::kRestSeconds + 1);
    const int shown = hint.showings();
    EXPECT_GE(shown, 2);
    advance(30);
    EXPECT_EQ(hint.showings(), shown) << "nothing moves on a screen left alone";
    EXPECT_FALSE(hint.showing());
}
