/*
 * Drives Draggable pieces through simulated touches and world steps, then checks where they end
 * up, which events they raise and which sound they set off. A touch is handed to the event system,
 * and the step after it routes the touch through the camera's raycaster to the collider under the
 * finger. How far a drag carries a piece depends on the length of that step, so tests that check a
 * landing point use kFullStep. The ghost and trigger tests move objects directly instead. Loops
 * over cases destroy their piece and step once before the next case, because the cases share one
 * world and often one spot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PieceFixture.h"
#include "app/games/Draggable.h"
#include "app/games/PalletSticker.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rigidbody3D.h"

using Tamsel::Quillo14::Draggable;
using Tamsel::Quillo14::PalletSticker;

namespace {

// The share of the way covered is the frame time times 18, so this step gives exactly 1, while the
// default 1/60 s gives 0.3 and would leave the piece short of its target.
constexpr float kFullStep = 1.f / 18.f;  // the frame time at which a drag lands on its target

// Both arguments are copied into locals, so an expression with side effects runs once. Write
// vectors as engine::Vec3(1, 2, 0): the commas of a bare braced list would split it into several
// macro arguments.
#define EXPECT_VEC3_NEAR(a, b)                 \
    do {                                       \
        const engine::Vec3 va = (a), vb = (b); \
        EXPECT_NEAR(va.x, vb.x, 1e-4f);        \
        EXPECT_NEAR(va.y, vb.y, 1e-4f);        \
        EXPECT_NEAR(va.z, vb.z, 1e-4f);        \
    } while (0)

using DraggableTest = PieceFixture;

// The release is reported before the end of the drag, so a listener for "up" runs while the drag
// is still open. canDrag holds back the movement but none of the four events.
TEST_F(DraggableTest, PassesEveryEventOnInTheEngineOrderWhetherOrNotItMayMove) {
    for (bool canDrag : {true, false}) {
        SCOPED_TRACE(canDrag ? "canDrag" : "canDrag false");
        Draggable* d = piece("chip", {1, 1, 0});
        d->canDrag = canDrag;
        EventJournal journal;
        journal.watch(*d);

        touchDown({1, 1});
        touchMove({1.5f, 1});
        touchMove({2, 2}, kFullStep);
        touchUp({2, 2});

        EXPECT_EQ(journal.names(), (std::vector<std::string>{"down", "begin", "up", "end"}));
        ASSERT_EQ(journal.entries.size(), 4u);
        // The begin event carries the position of the move that passed the threshold, (1.5, 1),
        // and not that of the press at (1, 1). The second move adds no entry, as the journal
        // doesn't listen to plain drag events.
        const engine::Vec2 expectedAt[] = {screenOf({1, 1}), screenOf({1.5f, 1}), screenOf({2, 2}),
                                           screenOf({2, 2})};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(journal.entries[i].piece, "chip");
            EXPECT_NEAR(journal.entries[i].position.x, expectedAt[i].x, 1e-3f);
            EXPECT_NEAR(journal.entries[i].position.y, expectedAt[i].y, 1e-3f);
        }
        // The finger rests at (2, 2) and the piece half a unit above it, at (2, 2.5).
        EXPECT_VEC3_NEAR(d->transform().position(),
                         canDrag ? engine::Vec3(2, 2.5f, 0) : engine::Vec3(1, 1, 0));
        // The listeners hold a pointer to this round's journal, so the piece has to go before the
        // journal leaves scope. It would also lie under the next round's touch.
        world->destroy(&d->gameObject());
        world->step();
    }
}

TEST_F(DraggableTest, DragFollowsTheFingerWithLiftOffsetAndLimits) {
    // The finger goes down at `grab`, passes the drag threshold at grab + (0.25, 0), where the
    // drag begins and the offset is taken, then moves to `to`. Frames of 1/18 s, so each drag
    // event lands the piece on its target.
    struct Case {
        const char* name;
        bool leftLimit, rightLimit, useOffset;
        engine::Vec3 start;
        engine::Vec2 grab, to;
        engine::Vec3 expected;
    };
    // clang-format off
    const Case cases[] = {
        {"centre lifted half a unit",      false, false, false, {0, 0, 0},  {0.2f, 0.1f},  {1, 2},      {1, 2.5f, 0}},
        {"grab point kept, still lifted",  false, false, true,  {0, 0, 0},  {0.2f, 0.1f},  {1, 2},      {0.55f, 2.4f, 0}},
        {"left limit caps x",              true,  false, false, {-3, 0, 0}, {-3, 0},       {1, 2},      {-1.9f, 2, 0}},
        {"left limit lets smaller x pass", true,  false, false, {-3, 0, 0}, {-3, 0},       {-4, 1},     {-4, 1, 0}},
        {"right limit floors x",           false, true,  false, {2, 0, 0},  {2, 0},        {-1, 2},     {0.3f, 2, 0}},
        {"right limit lets larger x pass", false, true,  false, {2, 0, 0},  {2, 0},        {3, -1},     {3, -1, 0}},
        {"both limits act as left only",   true,  true,  false, {-3, 0, 0}, {-3, 0},       {1, 2},      {-1.9f, 2, 0}},
        {"offset with a limit, no lift",   true,  false, true,  {-3, 0, 0}, {-2.8f, 0.3f}, {-3.5f, 1},  {-3.95f, 0.7f, 0}},
        {"depth goes to zero, offset too", false, false, true,  {0, 0, 4},  {0, 0},        {1, 1},      {0.75f, 1.5f, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draggable* d = piece("chip", c.start);
        d->leftLimit = c.leftLimit;
        d->rightLimit = c.rightLimit;
        d->useOffset = c.useOffset;
        touchDown(c.grab);
        touchMove(c.grab + engine::Vec2(0.25f, 0), kFullStep);
        touchMove(c.to, kFullStep);
        // Checked while the finger is still down, so the position comes from the drag and not from
        // the release.
        EXPECT_VEC3_NEAR(d->transform().position(), c.expected);
        touchUp(c.to);
        world->destroy(&d->gameObject());
        world->step();
    }
}

// The piece covers min(1, dt × 18) of the distance left to its target, here (2, 1.5) with the
// lift. At 1/60 s that is 0.3, giving (0.6, 0.45). At 0.2 s the product is 3.6, and the cap at 1
// keeps the piece from shooting past the finger.
TEST_F(DraggableTest, EachDragEventEasesByFrameTimeTimesEighteenWithoutCatchingUp) {
    struct Case {
        float dt;
        float factor;
    };
    const Case cases[] = {{kFullStep, 1}, {1.f / 36.f, 0.5f}, {0.2f, 1}, {1.f / 60.f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Draggable* d = piece("chip", {0, 0, 0});
        d->canDrag = false;  // let the drag begin without a move of its own
        touchDown({0, 0});
        // This move opens the drag while canDrag is off, so the piece is still at the origin when
        // the measured move starts.
        touchMove({0.3f, 0});
        EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(0, 0, 0));
        d->canDrag = true;
        touchMove({2, 1}, c.dt);
        const engine::Vec3 expected{2 * c.factor, 1.5f * c.factor, 0};
        EXPECT_VEC3_NEAR(d->transform().position(), expected);
        // Frames without a drag event leave it where it is.
        world->step();
        // If easing ran per frame instead of per drag event, this step would finish the journey,
        // since 0.1 × 18 is more than 1.
        world->step(0.1f);
        EXPECT_VEC3_NEAR(d->transform().position(), expected);
        touchUp({2, 1});
        world->destroy(&d->gameObject());
        world->step();
    }
}

// A listener may reposition the piece as the drag begins, and the grab offset has to match the new
// place. Here it is (3, 3) - (1.25, 0) = (1.75, 3). Taken before the listener ran, it would be
// (-0.25, 0) and the piece would jump back on the next move.
TEST_F(DraggableTest, BeginDragListenersRunBeforeTheOffsetIsTaken) {
    Draggable* d = piece("chip", {1, 0, 0});
    d->useOffset = true;
    d->rightLimit = true;  // no lift, so the offset alone places the piece
    d->OnBeginDragCallBack->add([](Draggable& p, engine::PointerEventData&) {
        p.transform().setPosition({3, 3, 0});
    });
    touchDown({1, 0});
    touchMove({1.25f, 0}, kFullStep);
    EXPECT_VEC3_NEAR(d->offset, engine::Vec3(1.75f, 3, 0));
    touchMove({2, 1}, kFullStep);
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(3.75f, 4, 0));
    touchUp({2, 1});
}

// The event objects may be null, and then the callback is skipped but not the work around it. The
// offset of -0.45 is measured from where the drag began, x 0.45, and not from the press at 0.2.
TEST_F(DraggableTest, AbsentEventObjectsAreSkippedAndTheOffsetIsStillTaken) {
    Draggable* d = piece("chip", {0, 0, 0});
    d->OnPointerDownCallBack = nullptr;
    d->OnPointerUpCallBack = nullptr;
    d->OnBeginDragCallBack = nullptr;
    d->OnEndDragCallBack = nullptr;
    d->useOffset = true;
    touchDown({0.2f, 0});
    touchMove({0.45f, 0}, kFullStep);
    EXPECT_VEC3_NEAR(d->offset, engine::Vec3(-0.45f, 0, 0));
    touchMove({1, 1}, kFullStep);
    touchUp({1, 1});
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(0.55f, 1.5f, 0));
}

// Touches reach a piece through its collider, so disabling that is enough to shut out press, drag
// and release together.
TEST_F(DraggableTest, APieceWithItsColliderDisabledReceivesNothing) {
    Draggable* d = piece("chip", {1, 1, 0});
    EventJournal journal;
    journal.watch(*d);
    d->gameObject().getComponent<engine::BoxCollider2D>()->setEnabled(false);
    touchDown({1, 1});
    touchMove({1.5f, 1}, kFullStep);
    touchMove({3, 3}, kFullStep);
    touchUp({3, 3});
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(1, 1, 0));
    // Switched back on, the same touch reaches it.
    d->gameObject().getComponent<engine::BoxCollider2D>()->setEnabled(true);
    // A touch that doesn't move raises no begin or end, just the press and the release.
    touchDown({1, 1});
    touchUp({1, 1});
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"down", "up"}));
}

// Neither "up" nor "end" arrives for a piece destroyed in mid-drag, so clean-up that waits for
// them won't run in this case.
TEST_F(DraggableTest, APieceDestroyedDuringItsDragHearsNothingMore) {
    // Play-again rebuilds the field while a finger still holds a chip.
    Draggable* d = piece("chip", {0, 0, 0});
    EventJournal journal;
    journal.watch(*d);
    touchDown({0, 0});
    touchMove({0.5f, 0});
    // From the next step on, d must not be used. The journal stays readable because its entries
    // hold copies of the names.
    world->destroy(&d->gameObject());
    touchMove({1, 1});
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"down", "begin"}));
    // The next touch on the same spot starts cleanly on a new piece.
    Draggable* next = piece("next", {2, 2, 0});
    EventJournal nextJournal;
    nextJournal.watch(*next);
    touchDown({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(nextJournal.names(), (std::vector<std::string>{"down", "up"}));
}

// The piece copies the ghost's x and y but keeps its own depth at 0, although the ghost sits at
// depth 8.
TEST_F(DraggableTest, FollowsItsGhostUntilToldToStopOrTheGhostIsDestroyed) {
    Draggable* d = piece("chip", {0, 0, 0});
    engine::GameObject* ghost = world->createObject("ghost");
    ghost->transform().setLocalPosition({1, 2, 8});
    d->ghostGO = ghost;
    d->trackingGhost = true;
    world->step();
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(1, 2, 0));
    ghost->transform().setLocalPosition({-1, 3, 8});
    world->step();
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(-1, 3, 0));

    d->trackingGhost = false;
    ghost->transform().setLocalPosition({2, 2, 8});
    world->step();
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(-1, 3, 0));

    // Destroyed while still tracked: the piece stays where it was last placed.
    d->trackingGhost = true;
    // The ghost has moved to (2, 2) since the piece last followed it. As it is destroyed before
    // the next step, the piece stays at (-1, 3), and ghostGO then reads as empty.
    world->destroy(ghost);
    world->step();
    world->step();
    EXPECT_FALSE(d->ghostGO);
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(-1, 3, 0));
}

// The fixture sets up 2D physics only, so the 3D system is added here. In half a second the ghost
// falls about 0.5 × 9.81 × 0.25 = 1.2 units, from y 1 to below 0. The piece must match it to 1e-4,
// so copying the ghost before physics had moved it would show as a lag.
TEST_F(DraggableTest, FallsAndTumblesWithAPhysicsGhost) {
    world->addSystem<engine::Physics3D>();
    Draggable* d = piece("chip", {0.5f, 1, 0});
    engine::GameObject* ghost = nullptr;
    world->build([&] {
        ghost = world->createObject("ghost");
        ghost->transform().setLocalPosition({0.5f, 1, 8});
        auto* body = ghost->addComponent<engine::Rigidbody3D>();
        body->setSphere(0.4f);
        body->setMass(1);
    });
    d->ghostGO = ghost;
    d->trackingGhost = true;
    world->advance(0.5f);
    const engine::Vec3 at = ghost->transform().position();
    EXPECT_LT(at.y, 0);  // fell about 1.2 units
    EXPECT_VEC3_NEAR(d->transform().position(), engine::Vec3(at.x, at.y, 0));
}

// The chip's own rightLimit stays unset, and what varies is the object it meets. A right-limited
// one gives exactly one sound, although two pieces are touching.
TEST_F(DraggableTest, TriggerContactPlaysOnlyForARightLimitedPiece) {
    enum class Other { Plain, Piece, RightLimitedPiece };
    struct Case {
        const char* name;
        Other other;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"no Draggable", Other::Plain, {}},
        {"a piece without the right limit", Other::Piece, {}},
        {"a right-limited piece", Other::RightLimitedPiece, {"chip_correct"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Draggable* d = piece("chip", {0, 0, 0});
        world->build([&] {
            d->gameObject().getComponent<engine::BoxCollider2D>()->setTrigger(true);
            d->gameObject().addComponent<engine::Rigidbody2D>()->setBodyType(
                engine::RigidbodyType2D::Kinematic);
        });
        engine::GameObject* other = nullptr;
        world->build([&] {
            other = world->createObject("other");
            other->transform().setLocalPosition({4, 0, 0});
            other->addComponent<engine::BoxCollider2D>();
            if (c.other != Other::Plain)
                other->addComponent<Draggable>()->rightLimit = c.other == Other::RightLimitedPiece;
        });
        // The two boxes settle 4 units apart first, and the start record is cleared, so what is
        // counted afterwards comes from the contact at 0.3.
        world->step();
        audio->clearStarts();
        other->transform().setLocalPosition({0.3f, 0, 0});
        world->step();
        EXPECT_EQ(effectsPlayed(), c.played);
        // Shows that the contact took place, without which the two silent cases would pass for the
        // wrong reason.
        EXPECT_TRUE(log.contains("OnTriggerEnter2D"));
        world->destroy(&d->gameObject());
        world->destroy(other);
        world->step();
    }
}

// The listener gets the colour id along with the pointer event. One press and release gives one
// call, so the release reports nothing.
TEST_F(DraggableTest, PalletStickerReportsItsColourOnPress) {
    PalletSticker* pallet = nullptr;
    world->build([&] {
        auto* obj = world->createObject("pallet");
        obj->transform().setLocalPosition({-2, -3, 0});
        obj->addComponent<engine::BoxCollider2D>();
        pallet = obj->addComponent<PalletSticker>();
        pallet->colorId = 7;
    });
    std::vector<std::pair<int, engine::Vec2>> seen;
    pallet->OnPointerDownCallBack->add(
        [&](int id, engine::PointerEventData& e) { seen.emplace_back(id, e.position); });
    touchDown({-2, -3});
    touchUp({-2, -3});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 7);
    EXPECT_NEAR(seen[0].second.x, screenOf({-2, -3}).x, 1e-3f);
    EXPECT_NEAR(seen[0].second.y, screenOf({-2, -3}).y, 1e-3f);

    pallet->OnPointerDownCallBack = nullptr;  // not passed on, and no harm done
    touchDown({-2, -3});
    touchUp({-2, -3});
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
