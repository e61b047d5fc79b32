// Completion and play-again: the retry panel comes with the drop that leaves no chip loose, and
// play-again clears the board cell by cell, cuts off chips still moving and brings one new set.
#include <algorithm>

#include "Game0102Fixture.h"
#include "app/core/ScreenShotWriter.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/art/PaintAhead.h"
#include "app/ui/CompletionCheer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;

constexpr Vec2 kRefillOffBoard{4.9f, -2.7f};

class Game0102Refill : public Game0102World {
protected:
    void SetUp() override {
        Game0102World::SetUp();
        waitForChips();
        ASSERT_EQ(loose().size(), 100u);
    }
    static int column(int cell) { return cell / Grid::gridY; }
    static int row(int cell) { return cell % Grid::gridY; }
    // The first `n` loose chips into cells 0 … n−1 (column by column), all let go at once.
    void fill(int n) {
        std::vector<Draggable*> chips = loose();
        for (int i = 0; i < n; ++i)
            dropAt(*chips[static_cast<size_t>(i)], cellCentre(column(i), row(i)));
        advance(0.35);
    }
    engine::ui::CanvasGroup& panel() const {
        return *game->retryInfo->getComponent<engine::ui::CanvasGroup>();
    }
    float panelY() const {
        return engine::ui::RectTransform::of(*game->retryInfo).anchoredPosition().y;
    }
    int albumPictures() const {
        Tamsel::Quillo14::ScreenShotWriter::of(*world).waitIdle();
        int n = 0;
        for (const auto& f :
             std::filesystem::directory_iterator(GameManager::Instance()->GetDicPath()))
            n += f.path().filename().string().starts_with("Game0102-");
        return n;
    }
};

TEST_F(Game0102Refill, TheDropThatLeavesNoLooseChipCompletesThePlayOnce) {
    fill(99);
    EXPECT_EQ(occupiedCells(), 99);
    EXPECT_FALSE(game->isComplete);
    EXPECT_EQ(panel().alpha(), 0.f);

    // The last chip pushed off a taken cell keeps the play incomplete.
    Draggable* last = loose().front();
    dropAt(*last, cellCentre(4, 4));
    advance(0.35);
    EXPECT_FALSE(game->isComplete);
    EXPECT_EQ(panel().alpha(), 0.f);

    dropAt(*last, cellCentre(9, 9));
    advance(0.35);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(panel().alpha(), 1.f);
    EXPECT_EQ(occupiedCells(), 100);
    EXPECT_EQ(game->cheer->plays(), 1);
    EXPECT_EQ(starts("cheer"), 1);
    advance(0.5);
    EXPECT_NEAR(panelY(), 480.f, 0.5f);

    // A chip lifted out and put back completes the board again: the panel stays up, it does
    // not slide in a second time.
    Draggable* any = grid().Occupant(3, 3);
    dropAt(*any, cellCentre(3, 3));
    for (int i = 0; i < 40; ++i) {
        step();
        EXPECT_NEAR(panelY(), 480.f, 0.5f);
    }
    EXPECT_EQ(panel().alpha(), 1.f);

    // Taken out and left loose: the panel goes at that drop; the run stays complete.
    dropAt(*any, kRefillOffBoard);
    advance(0.6);
    EXPECT_EQ(panel().alpha(), 0.f);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(game->cheer->plays(), 1) << "the board cheered once in this run";
    expectBoardConsistent();
}

TEST_F(Game0102Refill, TwoLastDropsInQuickSuccessionLeaveTheRetryPanelUp) {
    fill(98);
    std::vector<Draggable*> last = loose();
    ASSERT_EQ(last.size(), 2u);
    // A quick finger: down, four moves to the cell, a few wiggles so the chip catches up, up;
    // the next chip is taken on the frame after. The first drop hides the panel (a chip is
    // still loose) while the second, under 0.3 s later, completes the board and shows it.
    auto quickDrag = [&](Draggable* chip, Vec2 cell) {
        const Vec2 a = screenOf(at(chip)), b = screenOf({cell.x, cell.y - Draggable::liftY});
        events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 4; ++i) {
            events->move(0, a + (b - a) * (static_cast<float>(i) / 4));
            step();
        }
        for (int i = 0; i < 10; ++i) {
            events->move(0, b + Vec2{i % 2 ? 1.f : 0.f, 0});
            step();
        }
        events->up(0, b);
        step();
    };
    quickDrag(last[0], cellCentre(column(98), row(98)));
    const double firstDrop = world->time().time;
    quickDrag(last[1], cellCentre(column(99), row(99)));
    ASSERT_LT(world->time().time - firstDrop, Tamsel::Quillo14::GameController::kRetryHideSeconds)
        << "the two drops must fall within the hide's slide";
    advance(1.0);
    EXPECT_EQ(occupiedCells(), 100);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(panel().alpha(), 1.f) << "the child can play again";
    EXPECT_TRUE(panel().interactable());
    EXPECT_NEAR(panelY(), 480.f, 0.5f);
    // And the other way round: a hide after a show wins too.
    Draggable* any = grid().Occupant(4, 4);
    dropAt(*any, kRefillOffBoard);
    advance(0.25);
    EXPECT_EQ(panel().alpha(), 1.f) << "still sliding out";
    game->ShowRetryInfo();
    game->HideRetryInfo();
    advance(1.0);
    EXPECT_EQ(panel().alpha(), 0.f);
    EXPECT_FALSE(panel().interactable());
}

TEST_F(Game0102Refill, PlayAgainClearsTheFullBoardCellByCellThenANewSetPopsUp) {
    fill(100);
    ASSERT_TRUE(game->isComplete);
    const float played = game->playTime;
    std::vector<engine::Ref<Draggable>> old;
    for (Draggable* d : placed()) old.emplace_back(d);

    game->ActionAgain();
    EXPECT_EQ(starts("button"), 1);
    EXPECT_FALSE(game->isComplete);
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(albumPictures(), 1);  // the finished board

    // One chip a frame begins to shrink, column by column, each row of a column in turn.
    int started = 0;
    double lastStarted = -1;
    for (int frame = 0; frame < 130 && started < 100; ++frame) {
        step();
        int now = 0;
        for (int cell = 0; cell < 100; ++cell)
            if (Draggable* d = grid().Occupant(column(cell), row(cell)); !d || scaleOf(d) < 0.5f) {
                ++now;
                EXPECT_EQ(now, cell + 1) << "cell " << cell << " before an earlier one";
            }
        EXPECT_LE(now - started, frame == 0 ? 2 : 1);  // the first began with the press
        if (now == 100) lastStarted = world->time().time;
        started = now;
    }
    ASSERT_EQ(started, 100);
    ASSERT_GE(lastStarted, 0);

    // A second after the last one began, the new chips.
    advance(0.95);
    EXPECT_TRUE(loose().empty());
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(occupiedCells(), 0);
    for (const auto& d : old) EXPECT_FALSE(d);
    advance(0.1);
    EXPECT_EQ(loose().size(), 100u);
    EXPECT_GT(game->playTime, played);  // the clock keeps running

    Draggable* next = topChip();
    drag(at(next), cellCentre(2, 2));
    EXPECT_TRUE(game->playing);
}

TEST_F(Game0102Refill, PlayAgainCutsOffChipsStillMovingAndTheNewSetCanComplete) {
    fill(99);
    std::vector<engine::Ref<Draggable>> old;
    for (Draggable* d : allChips()) old.emplace_back(d);

    // One chip pushed off a taken cell, still sliding aside; one lifted out of its cell and let
    // go over it again, still in its 0.2 s before it lands.
    Draggable* pushed = loose().front();
    dropAt(*pushed, cellCentre(5, 5));
    advance(0.2 + 2.0 / 60);
    ASSERT_EQ(pushed->gameObject().parent(), game->freeArea.get());
    Draggable* landing = grid().Occupant(8, 8);
    dropAt(*landing, cellCentre(8, 8));
    const int sounds = starts("chip_correct");
    const Vec2 pushedAt = at(pushed);

    game->ActionAgain();
    step();
    // None of the old chips can be taken any more.
    drag(pushedAt, kRefillOffBoard);
    EXPECT_EQ(starts("chip_grab"), 0);

    advance(4.0);
    EXPECT_EQ(starts("chip_correct"), sounds);  // the landing chip never landed
    for (const auto& d : old) EXPECT_FALSE(d);
    EXPECT_EQ(loose().size(), 100u);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(occupiedCells(), 0);

    fill(100);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(occupiedCells(), 100);
    EXPECT_TRUE(loose().empty());
    expectBoardConsistent();
}

TEST_F(Game0102Refill, PlayAgainPressedTwiceBringsOneNewSet) {
    fill(100);
    game->ActionAgain();
    step(3);
    game->ActionAgain();
    EXPECT_EQ(starts("button"), 2);
    advance(4.0);
    EXPECT_EQ(loose().size(), 100u);
    EXPECT_EQ(albumPictures(), 1);
}

// Every kind's chip was painted ahead and is held while the game lives: the new set, which
// comes after the old one's chips are gone, paints nothing while the child can touch.
TEST_F(Game0102Refill, TheNewSetPaintsNoChip) {
    auto* ahead = game->gameObject().getComponent<Tamsel::Quillo14::PicturesAhead>();
    ASSERT_NE(ahead, nullptr);
    ASSERT_TRUE(ahead->wait());
    fill(100);
    const size_t before = Tamsel::Quillo14::art::PaintAhead::paintedOnThisThread();
    game->ActionAgain();
    advance(4.0);
    EXPECT_EQ(loose().size(), 100u);
    EXPECT_EQ(Tamsel::Quillo14::art::PaintAhead::paintedOnThisThread() - before, 0u);
}

}  // namespace
