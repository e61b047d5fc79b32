#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "tests/support/FixtureRun.h"

namespace {

namespace fs = std::filesystem;

// Pixels of a strongly coloured piece body (outline rims are thin, the backgrounds pale): how
// many lie in the board's part of the picture (above the middle) and how many in the part where
// the pieces wait.
struct Colourful {
    int board = 0;
    int below = 0;
};
Colourful colourful(const engine::Image& img) {
    Colourful out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            auto p = img.pixel(x, y);
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            // The spread between the largest and smallest channel measures colour: (200, 60, 90)
            // gives 140 and counts, (240, 220, 200) gives 40 and is skipped.
            if (hi - lo < 130) continue;
            if (y < img.height() / 2) ++out.board;
            // Rows between the two limits count for neither part. At height 1056 the board takes
            // rows 0 to 527 and the waiting part starts at 592.
            if (y > img.height() * 56 / 100) ++out.below;
        }
    return out;
}

TEST(Game02Autoplay, FillsTwoDifferentBoardsOfEachGameAndKeepsTheirPictures) {
    // The bot's run on a phone (the set-up test e2e_run_autoplay).
    const q14test::FixtureRun run = q14test::fixtureRun("autoplay");
    const fs::path& dir = run.dir;
    const std::string& log = run.log;
    ASSERT_EQ(run.status, 0) << log;

    for (const std::string game : {"Game0201", "Game0202"}) {
        SCOPED_TRACE(game);
        EXPECT_NE(log.find(game + ": a "), std::string::npos) << "no wrong drop tried\n" << log;
        std::vector<std::string> boards;
        const std::regex filled(game + ": board (" + game + "Board[0-9]+) filled");
        for (std::sregex_iterator it(log.begin(), log.end(), filled), end; it != end; ++it)
            boards.push_back((*it)[1]);
        ASSERT_EQ(boards.size(), 2u) << log;
        EXPECT_NE(boards[0], boards[1]);

        std::vector<fs::path> pictures;
        for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
            if (f.path().filename().string().starts_with(game + "-")) pictures.push_back(f.path());
        // One taken by play-again, one by the end button; both show a filled board.
        ASSERT_EQ(pictures.size(), 2u) << log;
        for (const auto& p : pictures) {
            SCOPED_TRACE(p.filename().string());
            auto img = engine::PngCodec::decodeFile(p);
            ASSERT_TRUE(img);
            EXPECT_EQ(img->width(), 594);
            EXPECT_EQ(img->height(), 1056);
            const Colourful c = colourful(*img);
            EXPECT_GT(c.board, 3000) << c.below;
            EXPECT_LT(c.below, 400) << c.board;
        }
    }
}

}  // namespace
