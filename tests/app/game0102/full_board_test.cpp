// A full board as the child leaves it, filled by the finger: every chip in a cell of its own.
// The picture is kept beside the test binaries (game0102-full-board.png) for a person to look
// at.
#include "Game0102Fixture.h"
#include "engine/image/PngCodec.h"
#include "engine/ui/CanvasGroup.h"

namespace {

TEST_F(Game0102World, TheFingerFillsEveryCellAndThePlayCompletes) {
    waitForChips();
    int drags = 0;
    for (int cell = 0; cell < 100 && drags < 130; ++drags) {
        Draggable* chip = topChip();
        ASSERT_NE(chip, nullptr) << "cell " << cell;
        const int column = cell % 10, row = cell / 10;
        drag(at(chip), cellCentre(column, row));
        // The next chip goes for the next cell only once this one has landed.
        advance(0.25);
        if (grid().Occupant(column, row)) ++cell;
    }
    advance(0.5);
    EXPECT_EQ(drags, 100);  // not one drag went astray
    EXPECT_EQ(occupiedCells(), 100);
    EXPECT_TRUE(loose().empty());
    EXPECT_EQ(placed().size(), 100u);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(game->retryInfo->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
    EXPECT_EQ(starts("chip_correct"), 100);
    expectBoardConsistent();

    engine::Image shot = render->captureScreen();
    ASSERT_EQ(shot.width(), 1080);
    const std::string file = std::string(Q14_BIN_DIR) + "/game0102-full-board.png";
    EXPECT_TRUE(engine::PngCodec::writeFile(shot, file, engine::PngEncodeOptions::fast()));
}

}  // namespace
