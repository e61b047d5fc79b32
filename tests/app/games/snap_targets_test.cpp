/*
 * Checks the three kinds of drop target by asking them directly where a piece would settle, with
 * no touches involved. GridSnapTarget keeps a record of which piece holds which cell, so asking it
 * for a snap point also claims the cell, and the order of calls matters. ShapeSnapTarget and
 * RectSnapTarget are asked about bare points, and their answers depend on the target's own
 * geometry. The helpers build each target complete before a test reads its rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "app/games/Draggable.h"
#include "app/games/GridSnapTarget.h"
#include "app/games/RectSnapTarget.h"
#include "app/games/ShapeSnapTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using Tamsel::Quillo14::Draggable;
using Tamsel::Quillo14::GridSnapTarget;
using Tamsel::Quillo14::RectSnapTarget;
using Tamsel::Quillo14::ShapeSnapTarget;

namespace {

// GoogleTest makes a new fixture for each test, so boards and pieces don't carry over between
// tests, though they do between the cases of a loop. The world owns the objects, and the helpers
// hand out plain pointers into it.
class SnapTargetsTest : public ::testing::Test {
protected:
    SnapTargetsTest() {
        engine::Log::setStderr(false);
        world.addSystem<engine::Physics2D>();
    }

    // A board whose box collider is `size`, centred on `at`.
    GridSnapTarget* grid(engine::Vec3 at, engine::Vec2 size, engine::Vec3 scale = {1, 1, 1},
                         engine::Vec2 colliderOffset = {}) {
        GridSnapTarget* g = nullptr;
        world.build([&] {
            auto* obj = world.createObject("board");
            obj->transform().setLocalPosition(at);
            obj->transform().setLocalScale(scale);
            auto* box = obj->addComponent<engine::BoxCollider2D>();
            box->setSize(size);
            box->setOffset(colliderOffset);
            g = obj->addComponent<GridSnapTarget>();
        });
        return g;
    }
    // The piece gets no collider, because the grid goes by its position alone.
    Draggable* piece(engine::Vec2 at) {
        auto* obj = world.createObject("chip");
        obj->transform().setLocalPosition({at.x, at.y, 0});
        return obj->addComponent<Draggable>();
    }
    RectSnapTarget* rect(engine::Vec3 at, engine::Vec2 spriteSize, float chipSize,
                         engine::Vec3 scale = {1, 1, 1}) {
        RectSnapTarget* r = nullptr;
        world.build([&] {
            auto* obj = world.createObject("frame");
            obj->transform().setLocalPosition(at);
            obj->transform().setLocalScale(scale);
            obj->addComponent<engine::SpriteRenderer>()->setSize(spriteSize);
            r = obj->addComponent<RectSnapTarget>();
            // Set after the component is added but still inside the build, since the rectangles
            // are taken once and must already reflect this size.
            r->chipSize = chipSize;
        });
        return r;
    }

    engine::World world;
};

// The two flags give three outcomes: placed means the piece now holds the cell, occupied means
// another claim stood in the way, and neither means the piece was off the board.
void ExpectSnap(const GridSnapTarget::SnapPoint& got, engine::Vec2 point, bool placed,
                bool occupied) {
    const auto& [p, gotPlaced, gotOccupied] = got;
    EXPECT_NEAR(p.x, point.x, 1e-5f);
    EXPECT_NEAR(p.y, point.y, 1e-5f);
    EXPECT_EQ(gotPlaced, placed);
    EXPECT_EQ(gotOccupied, occupied);
}

TEST_F(SnapTargetsTest, GridAreaIsTheColliderSizeOnThePositionAndTheColliderGoesOff) {
    // Neither the object's scale nor the collider's offset widens or moves the board.
    GridSnapTarget* g = grid({1, 2, 0}, {5, 4}, {2, 2, 1}, {1, 1});
    // Centred on (1, 2), a 5 × 4 board starts at (1 - 2.5, 2 - 2) = (-1.5, 0). Applying the scale
    // would have made it 10 × 8.
    EXPECT_EQ(g->areaRect, (engine::Rect{-1.5f, 0, 5, 4}));
    auto* box = g->gameObject().getComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(box->enabled());
    // Even with its scale and offset applied the box would cover this point, so the miss comes
    // from the collider being off.
    EXPECT_FALSE(box->overlapPoint({1, 2}));
}

// Lower and left edges belong to a cell, upper and right edges to its neighbour or, at the rim, to
// nobody. A piece at (1, 1) is 6 cells from the corner on both axes, so it lands in cell (6, 6)
// with its centre at (1.5, 1.5).
TEST_F(SnapTargetsTest, GridEdgesFollowTheHalfOpenRule) {
    GridSnapTarget* g = grid({0, 0, 0}, {10, 10});  // cells of 1 × 1 from (-5, -5)
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool inside;
        int column, row;
    };
    const Case cases[] = {
        {"left-bottom corner", {-5, -5}, true, 0, 0},
        {"left edge", {-5, 0.5f}, true, 0, 5},
        {"bottom edge", {2.5f, -5}, true, 7, 0},
        {"a cell's own lower edge", {1, 1}, true, 6, 6},
        {"just inside the far corner", {4.999f, 4.999f}, true, 9, 9},
        {"right edge", {5, 0}, false, 0, 0},
        {"top edge", {0, 5}, false, 0, 0},
        {"top-right corner", {5, 5}, false, 0, 0},
        {"just left of the board", {-5.001f, 0}, false, 0, 0},
    };
    // The board is shared by the cases and earlier pieces keep their cells. A new inside case
    // therefore needs a cell of its own, or it will come back as occupied.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draggable* d = piece(c.at);
        EXPECT_EQ(g->Contains(*d), c.inside);
        if (c.inside) {
            const engine::Vec2 centre{-5 + c.column + 0.5f, -5 + c.row + 0.5f};
            ExpectSnap(g->GetSnapPoint(*d), centre, true, false);
            EXPECT_EQ(g->Occupant(c.column, c.row), d);
        } else {
            // Off the board, the piece's own position is returned unchanged.
            ExpectSnap(g->GetSnapPoint(*d), c.at, false, false);
            // Compared with d rather than with null, because pieces from earlier cases still sit
            // on the board.
            for (int x = 0; x < GridSnapTarget::gridX; ++x)
                for (int y = 0; y < GridSnapTarget::gridY; ++y) EXPECT_NE(g->Occupant(x, y), d);
        }
    }
}

TEST_F(SnapTargetsTest, GridFarEdgeThatRoundsUpStaysInTheLastCell) {
    // Cells of 0.95 from x -17.25: the last float before the right edge divides out to 10.
    GridSnapTarget* g = grid({-12.5f, 0, 0}, {9.5f, 9.5f});
    // The right edge is at -7.75, and x is the float just below it. Subtracting -17.25 rounds the
    // distance up to the full 9.5, and 9.5 / 0.95 gives column 10, one past the last.
    const float x = std::nextafter(g->areaRect.xMax(), -std::numeric_limits<float>::infinity());
    const float w = g->areaRect.width / 10, h = g->areaRect.height / 10;
    // Guards the premise: if the division no longer reached 10, the test would pass without
    // touching the clamp to the last column.
    ASSERT_GE(std::floor((x - g->areaRect.x) / w), 10.f);
    Draggable* d = piece({x, 0.1f});
    ASSERT_TRUE(g->Contains(*d));
    ExpectSnap(g->GetSnapPoint(*d), {g->areaRect.x + 9.5f * w, g->areaRect.y + 5.5f * h}, true,
               false);
    EXPECT_EQ(g->Occupant(9, 5), d);
}

// GetSnapPoint claims a free cell as it answers, so a piece has to be removed before it is asked
// about again. Both a and b fall in cell (5, 5), as 0.2 and 0.9 are each 5 whole cells from the
// edge at -5.
TEST_F(SnapTargetsTest, GridCellHoldsOnePieceUntilItIsRemovedOrDestroyed) {
    GridSnapTarget* g = grid({0, 0, 0}, {10, 10});
    Draggable* a = piece({0.2f, 0.7f});
    Draggable* b = piece({0.9f, 0.1f});  // same cell (5, 5)
    Draggable* c = piece({-3.5f, -3.5f});
    ExpectSnap(g->GetSnapPoint(*a), {0.5f, 0.5f}, true, false);
    ExpectSnap(g->GetSnapPoint(*c), {-3.5f, -3.5f}, true, false);

    // Occupied: the cell's centre with the occupied flag; the occupant stays.
    ExpectSnap(g->GetSnapPoint(*b), {0.5f, 0.5f}, false, true);
    EXPECT_EQ(g->Occupant(5, 5), a);
    // Asked twice for the same piece without removing it: its own cell reads as occupied.
    ExpectSnap(g->GetSnapPoint(*a), {0.5f, 0.5f}, false, true);

    // Removing a piece that sits nowhere changes nothing; removing one frees its cell only.
    g->RemoveDraggable(*b);
    EXPECT_EQ(g->Occupant(5, 5), a);
    EXPECT_EQ(g->Occupant(1, 1), c);
    g->RemoveDraggable(*a);
    EXPECT_EQ(g->Occupant(5, 5), nullptr);
    EXPECT_EQ(g->Occupant(1, 1), c);
    ExpectSnap(g->GetSnapPoint(*b), {0.5f, 0.5f}, true, false);

    // A destroyed occupant leaves its cell free, already in the frame it is destroyed in.
    world.destroy(&b->gameObject());
    Draggable* d = piece({0.5f, 0.5f});
    // There has been no step since b was destroyed, so the cell must be judged by whether its
    // occupant is still alive.
    ExpectSnap(g->GetSnapPoint(*d), {0.5f, 0.5f}, true, false);
    world.destroy(&c->gameObject());
    world.step();
    EXPECT_FALSE(g->include[1][1]);
    // Lies 1.9 and 1.1 cells from the corner, which is the cell c held.
    Draggable* e = piece({-3.1f, -3.9f});
    ExpectSnap(g->GetSnapPoint(*e), {-3.5f, -3.5f}, true, false);
}

// The distance is measured in the plane, so the target's depth of 3 plays no part. The diagonal
// cases use a 3-4-5 triangle: (-3, 4) is exactly 5 away, while (-3.001, 4) is slightly more.
TEST_F(SnapTargetsTest, ShapeTargetCatchesWithinItsRadiusInclusive) {
    struct Case {
        const char* name;
        float snapDistance;
        engine::Vec2 at;
        bool snaps;
    };
    // The target sits at (1.25, -2).
    const Case cases[] = {
        {"on the point", 0.6f, {1.25f, -2}, true},
        {"exactly at the default radius", 0.6f, {1.25f + 0.6f, -2}, true},
        {"just outside", 0.6f, {1.25f, -2.6002f}, false},
        {"exactly at a diagonal radius", 5, {1.25f - 3, -2 + 4}, true},
        {"a diagonal just outside", 5, {1.25f - 3.001f, -2 + 4}, false},
    };
    ShapeSnapTarget* t = nullptr;
    world.build([&] {
        auto* obj = world.createObject("target");
        obj->transform().setLocalPosition({1.25f, -2, 3});
        t = obj->addComponent<ShapeSnapTarget>();
    });
    // The default has to be read before the loop overwrites it.
    EXPECT_FLOAT_EQ(t->snapDistance, 0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->snapDistance = c.snapDistance;
        EXPECT_EQ(t->NeedSnap(c.at), c.snaps);
        // The target's position comes back even for points out of reach, so a caller must ask
        // NeedSnap first.
        EXPECT_EQ(t->GetSnapPoint(c.at), (engine::Vec2{1.25f, -2}));
    }
}

// The inner rectangle is the area shrunk by half a chip on each side, so a chip centred within it
// doesn't stick out. A point in the band between the two is clamped per axis: (-0.9, -0.4) becomes
// (-0.5, 0), while (-0.8, 1) changes in x alone. The inner right edge counts as band under the
// half-open rule, yet clamping leaves it in place.
TEST_F(SnapTargetsTest, RectTargetPullsBandPointsInsideAndLeavesOthers) {
    // Area (-1, -0.5)..(3, 2.5); chip size 1, so the inner rectangle is (-0.5, 0)..(2.5, 2).
    RectSnapTarget* r = rect({1, 1, 0}, {4, 3}, 1);
    EXPECT_EQ(r->areaRect, (engine::Rect{-1, -0.5f, 4, 3}));
    EXPECT_EQ(r->innerRect, (engine::Rect{-0.5f, 0, 3, 2}));
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool contains, needSnap;
        engine::Vec2 snapped;
    };
    const Case cases[] = {
        {"inner", {1, 1}, true, false, {1, 1}},
        {"left band", {-0.8f, 1}, true, true, {-0.5f, 1}},
        {"left edge", {-1, 1}, true, true, {-0.5f, 1}},
        {"top band", {1, 2.2f}, true, true, {1, 2}},
        {"bottom-left corner band", {-0.9f, -0.4f}, true, true, {-0.5f, 0}},
        {"top-right corner band", {2.9f, 2.4f}, true, true, {2.5f, 2}},
        {"inner's own right edge", {2.5f, 1}, true, true, {2.5f, 1}},
        {"right edge is outside", {3, 1}, false, false, {3, 1}},
        {"top edge is outside", {1, 2.5f}, false, false, {1, 2.5f}},
        {"far outside", {-4, 7}, false, false, {-4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r->Contains(c.at), c.contains);
        EXPECT_EQ(r->NeedSnap(c.at), c.needSnap);
        const engine::Vec2 got = r->GetSnapPoint(c.at);
        EXPECT_FLOAT_EQ(got.x, c.snapped.x);
        EXPECT_FLOAT_EQ(got.y, c.snapped.y);
    }
    // Taken once: moving the object afterwards does not move the rectangles.
    r->transform().setLocalPosition({10, 10, 0});
    // Had the area followed the object to (10, 10), it would start at x 8 and miss this point.
    EXPECT_TRUE(r->Contains({1, 1}));
}

TEST_F(SnapTargetsTest, RectTargetSizesFollowTheDrawnSprite) {
    // Drawn at twice its size: the area is what is drawn.
    RectSnapTarget* scaled = rect({0, 0, 0}, {2, 1.5f}, 1, {2, 2, 1});
    EXPECT_EQ(scaled->areaRect, (engine::Rect{-2, -1.5f, 4, 3}));
    // A chip larger than the area: the inner rectangle collapses onto the centre rather than
    // turning inside out, so a drop is pulled to the middle and not beyond the far edge.
    RectSnapTarget* small = rect({0, 0, 0}, {1, 1}, 1.32f);
    // Shrinking a width of 1 by 1.32 would give -0.32, with the left side at 0.16 and the right at
    // -0.16.
    EXPECT_EQ(small->innerRect, (engine::Rect{0, 0, 0, 0}));
    // A rectangle of zero size contains no point, so a drop inside the area needs snapping.
    EXPECT_TRUE(small->NeedSnap({0.4f, -0.4f}));
    EXPECT_EQ(small->GetSnapPoint({0.4f, -0.4f}), (engine::Vec2{0, 0}));
}

}  // namespace
