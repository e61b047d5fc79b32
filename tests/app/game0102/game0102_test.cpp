// The grid-filling game through the child's finger: chips popping up, drops on free and taken
// cells, the board's edges, chips picked up again while they land, and a second finger.
#include <map>

#include "Game0102Fixture.h"
#include "app/ui/UguiCanvas.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Vec2;

// A place on the meadow, off the board and off the rug.
constexpr Vec2 kOffBoard{4.9f, -2.7f};

TEST_F(Game0102World, AHundredChipsPopUpOneSecondAfterTheStartTwentyOfEachKind) {
    advance(0.9);
    EXPECT_TRUE(loose().empty());
    advance(0.1 + 1.0 / 60);
    std::vector<Draggable*> chips = loose();
    ASSERT_EQ(chips.size(), 100u);
    EXPECT_TRUE(placed().empty());

    // Created pass by pass, every kind in turn; each later chip drawn above the earlier ones.
    std::map<std::string, int> kinds;
    const auto spring = game->springArea->getComponent<engine::BoxCollider2D>()->bounds();
    for (size_t i = 0; i < chips.size(); ++i) {
        ++kinds[chips[i]->type];
        EXPECT_EQ(chips[i]->type, std::to_string(i % 5));
        EXPECT_EQ(orderOf(chips[i]), 3 + static_cast<int>(i));
        EXPECT_TRUE(spring.contains(at(chips[i])));
    }
    EXPECT_EQ(game->orderInLayerCount, 102);
    EXPECT_EQ(kinds.size(), 5u);
    for (const auto& [kind, n] : kinds) EXPECT_EQ(n, 20) << kind;

    // The pop: from nothing up past full size, then back to it.
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        peak = std::max(peak, scaleOf(chips[0]));
        step();
    }
    EXPECT_NEAR(peak, 1.2f, 0.05f);
    EXPECT_FLOAT_EQ(scaleOf(chips[0]), 1.f);
    EXPECT_FALSE(game->playing);
}

TEST_F(Game0102World, AChipLetGoOverAFreeCellShrinksAndSnapsIntoIt) {
    waitForChips();
    Draggable* chip = topChip();
    const int order = game->orderInLayerCount;
    const Vec2 cell = cellCentre(3, 4);
    drag(at(chip), cell + Vec2{0.3f, -0.25f});
    EXPECT_TRUE(game->playing);
    EXPECT_EQ(starts("chip_grab"), 1);
    EXPECT_EQ(game->orderInLayerCount, order + 1);
    EXPECT_EQ(orderOf(chip), order + 1);

    advance(0.15);  // shrinking toward half size, not yet in its cell
    EXPECT_LT(scaleOf(chip), 0.9f);
    EXPECT_GT(scaleOf(chip), Game0102::onBoardScale);
    EXPECT_EQ(grid().Occupant(3, 4), nullptr);
    advance(0.25);
    EXPECT_EQ(grid().Occupant(3, 4), chip);
    EXPECT_EQ(chip->gameObject().parent(), game->gridArea.get());
    EXPECT_NEAR(at(chip).x, cell.x, 1e-4f);
    EXPECT_NEAR(at(chip).y, cell.y, 1e-4f);
    EXPECT_FLOAT_EQ(scaleOf(chip), Game0102::onBoardScale);
    EXPECT_EQ(starts("chip_correct"), 1);
    EXPECT_EQ(loose().size(), 99u);
    expectBoardConsistent();
}

TEST_F(Game0102World, AChipLetGoOverATakenCellIsPushedOffAndStaysLoose) {
    waitForChips();
    Draggable* first = topChip();
    drag(at(first), cellCentre(6, 2));
    advance(0.4);
    ASSERT_EQ(grid().Occupant(6, 2), first);

    // Let go a little above and left of the taken cell's centre: pushed 0.8 that way.
    Draggable* second = topChip();
    drag(at(second), cellCentre(6, 2) + Vec2{-0.15f, 0.15f});
    advance(0.4);
    const Vec2 away = Vec2{-1, 1} * (1.f / std::sqrt(2.f)) * Game0102::pushDistance;
    EXPECT_NEAR(at(second).x, cellCentre(6, 2).x + away.x, 0.02f);
    EXPECT_NEAR(at(second).y, cellCentre(6, 2).y + away.y, 0.02f);
    EXPECT_EQ(second->gameObject().parent(), game->freeArea.get());
    EXPECT_FLOAT_EQ(scaleOf(second), Game0102::onBoardScale);  // until picked up again
    EXPECT_EQ(grid().Occupant(6, 2), first);
    EXPECT_EQ(starts("chip_correct"), 1);  // no sound for the push
    EXPECT_EQ(occupiedCells(), 1);

    // Dropped exactly on the centre: no direction to push in, so to the right.
    Draggable* third = topChip();
    dropAt(*third, cellCentre(6, 2));
    advance(0.4);
    EXPECT_NEAR(at(third).x, cellCentre(6, 2).x + Game0102::pushDistance, 1e-4f);
    EXPECT_NEAR(at(third).y, cellCentre(6, 2).y, 1e-4f);
    EXPECT_EQ(third->gameObject().parent(), game->freeArea.get());
    expectBoardConsistent();
}

// The board's edges: left and bottom are in, right and top out; one design pixel either side.
// The chip is put exactly there and the drop handed to the game as the piece reports it.
TEST_F(Game0102World, DropsOnTheBoardsEdgesFollowTheHalfOpenRule) {
    waitForChips();
    const float l = board.x, r = board.xMax(), b = board.y, t = board.yMax();
    const float mx = board.x + board.width / 2 + 0.1f, my = board.y + board.height / 2 + 0.1f;
    const float in = kPixel, out = kPixel;
    struct Case {
        const char* what;
        Vec2 drop;
        int column, row;  // -1: off the board
    } cases[] = {
        {"left edge", {l, my}, 0, 5},
        {"one pixel inside the left edge", {l + in, my}, 0, 5},
        {"one pixel outside the left edge", {l - out, my}, -1, -1},
        {"right edge", {r, my}, -1, -1},
        {"one pixel inside the right edge", {r - in, my}, 9, 5},
        {"one pixel outside the right edge", {r + out, my}, -1, -1},
        {"bottom edge", {mx, b}, 5, 0},
        {"one pixel inside the bottom edge", {mx, b + in}, 5, 0},
        {"one pixel outside the bottom edge", {mx, b - out}, -1, -1},
        {"top edge", {mx, t}, -1, -1},
        {"one pixel inside the top edge", {mx, t - in}, 5, 9},
        {"one pixel outside the top edge", {mx, t + out}, -1, -1},
        {"bottom-left corner", {l, b}, 0, 0},
        {"one pixel inside the bottom-left corner", {l + in, b + in}, 0, 0},
        {"one pixel outside the bottom-left corner", {l - out, b - out}, -1, -1},
        {"bottom-right corner", {r, b}, -1, -1},
        {"one pixel inside the bottom-right corner", {r - in, b + in}, 9, 0},
        {"one pixel outside the bottom-right corner", {r + out, b - out}, -1, -1},
        {"top-left corner", {l, t}, -1, -1},
        {"one pixel inside the top-left corner", {l + in, t - in}, 0, 9},
        {"one pixel outside the top-left corner", {l - out, t + out}, -1, -1},
        {"top-right corner", {r, t}, -1, -1},
        {"one pixel inside the top-right corner", {r - in, t - in}, 9, 9},
        {"one pixel outside the top-right corner", {r + out, t + out}, -1, -1},
    };
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draggable* chip = topChip();
        ASSERT_NE(chip, nullptr);
        // Earlier cases may have filled the cell: empty it, so each case asks for a free cell.
        if (c.column >= 0)
            if (Draggable* old = grid().Occupant(c.column, c.row)) {
                dropAt(*old, kOffBoard);
                advance(0.3);
                --filled;
            }
        const int sounds = starts("chip_correct");
        dropAt(*chip, c.drop);
        advance(0.35);
        if (c.column >= 0) {
            ++filled;
            EXPECT_EQ(grid().Occupant(c.column, c.row), chip);
            EXPECT_NEAR(at(chip).x, cellCentre(c.column, c.row).x, 1e-4f);
            EXPECT_NEAR(at(chip).y, cellCentre(c.column, c.row).y, 1e-4f);
            EXPECT_FLOAT_EQ(scaleOf(chip), Game0102::onBoardScale);
            EXPECT_EQ(chip->gameObject().parent(), game->gridArea.get());
            EXPECT_EQ(starts("chip_correct"), sounds + 1);
        } else {
            // Off the board: no shrink, loose, and it stays where it was let go.
            EXPECT_EQ(at(chip), c.drop);
            EXPECT_FLOAT_EQ(scaleOf(chip), 1.f);
            EXPECT_EQ(chip->gameObject().parent(), game->freeArea.get());
            EXPECT_EQ(starts("chip_correct"), sounds);
        }
        EXPECT_EQ(occupiedCells(), filled);
    }
    expectBoardConsistent();
}

TEST_F(Game0102World, AChipLiftedOutOfItsCellAndDroppedBackIsPlacedAgain) {
    waitForChips();
    Draggable* chip = topChip();
    drag(at(chip), cellCentre(0, 0));
    advance(0.4);
    ASSERT_EQ(grid().Occupant(0, 0), chip);

    // Taking it frees the cell at once; it is loose while in the hand.
    drag(at(chip), cellCentre(0, 0) + Vec2{0.2f, 0.1f}, /*release=*/false);
    EXPECT_EQ(grid().Occupant(0, 0), nullptr);
    EXPECT_EQ(chip->gameObject().parent(), game->freeArea.get());
    EXPECT_NEAR(scaleOf(chip), 1.f, 1e-4f);
    release(cellCentre(0, 0) + Vec2{0.2f, 0.1f});
    advance(0.4);
    EXPECT_EQ(grid().Occupant(0, 0), chip);
    EXPECT_EQ(occupiedCells(), 1);
    EXPECT_EQ(starts("chip_correct"), 2);
    expectBoardConsistent();
}

TEST_F(Game0102World, AChipTakenAgainWhileItShrinksLandsOnlyWhereItIsFinallyLetGo) {
    waitForChips();
    Draggable* chip = topChip();
    drag(at(chip), cellCentre(2, 2));
    // Still in its 0.2 s on the board: the finger takes it again and carries it on.
    ASSERT_EQ(grid().Occupant(2, 2), nullptr);
    drag(at(chip), cellCentre(7, 7), /*release=*/false);
    advance(0.5);  // the first drop's wait would have ended by now
    EXPECT_EQ(occupiedCells(), 0);
    EXPECT_EQ(chip->gameObject().parent(), game->freeArea.get());
    EXPECT_NEAR(scaleOf(chip), 1.f, 1e-4f);  // the first drop's shrink does not outlast the grab
    release(cellCentre(7, 7));
    advance(0.4);
    EXPECT_EQ(grid().Occupant(7, 7), chip);
    EXPECT_EQ(occupiedCells(), 1);
    EXPECT_EQ(starts("chip_correct"), 1);
    expectBoardConsistent();
}

TEST_F(Game0102World, AChipTakenAgainWhileItSnapsFollowsTheFingerNotTheCell) {
    waitForChips();
    Draggable* chip = topChip();
    drag(at(chip), cellCentre(4, 8) + Vec2{0.3f, 0.3f});
    // Wait until it is placed and its snap has begun.
    int frames = 0;
    while (!grid().Occupant(4, 8) && frames++ < 60) step();
    ASSERT_EQ(grid().Occupant(4, 8), chip);
    step();
    ASSERT_NE(at(chip), cellCentre(4, 8));  // on its way

    drag(at(chip), kOffBoard);
    advance(0.5);
    EXPECT_EQ(occupiedCells(), 0);
    EXPECT_EQ(chip->gameObject().parent(), game->freeArea.get());
    EXPECT_NEAR(at(chip).x, kOffBoard.x, 0.05f);
    EXPECT_NEAR(at(chip).y, kOffBoard.y, 0.05f);
    EXPECT_FLOAT_EQ(scaleOf(chip), 1.f);
    expectBoardConsistent();
}

TEST_F(Game0102World, ASecondFingerMovesNoSecondChip) {
    waitForChips();
    Draggable* first = topChip();
    const Vec2 firstAt = at(first);
    // A second chip well away from the first, under nothing else.
    Draggable* second = nullptr;
    for (Draggable* d : loose()) {
        if (d == first || (at(d) - firstAt).length() < 3.f) continue;
        bool covered = false;
        for (const auto& hit : events->raycastAll(screenOf(at(d))))
            if (hit.gameObject) {
                covered = hit.gameObject->getComponentInParent<Draggable>() != d;
                break;
            }
        if (!covered) {
            second = d;
            break;
        }
    }
    ASSERT_NE(second, nullptr);
    const Vec2 secondAt = at(second);

    drag(firstAt, cellCentre(5, 5), /*release=*/false, 0);
    drag(secondAt, cellCentre(1, 1), /*release=*/false, 1);
    release(cellCentre(1, 1), 1);
    release(cellCentre(5, 5), 0);
    advance(0.4);
    EXPECT_EQ(grid().Occupant(5, 5), first);
    EXPECT_EQ(grid().Occupant(1, 1), nullptr);
    EXPECT_EQ(at(second), secondAt);
    EXPECT_FLOAT_EQ(scaleOf(second), 1.f);
    EXPECT_EQ(starts("chip_grab"), 1);
    expectBoardConsistent();
}

class Game0102FirstVisit : public Game0102World {
protected:
    bool tutorialSeen() const override { return false; }
};

TEST_F(Game0102FirstVisit, TheFirstVisitOfTheDayShowsTheTutorial) {
    advance(1.0);
    auto* layer = game->canvasTutorial.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->gameObject().getComponent<engine::ui::CanvasGroup>()->alpha(), 0.99f);
    EXPECT_EQ(engine::PrefsStore::shared().getString(GameManager::prefKeyTutorialGame0102, ""),
              GameManager::Instance()->GetTodayStr());
}

}  // namespace
