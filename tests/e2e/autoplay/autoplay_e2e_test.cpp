#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "tests/e2e/autoplay/Game0102Pictures.h"
#include "tests/support/AppProcess.h"
#include "tests/support/Files.h"
#include "tests/support/FixtureRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Where the blue chips are: how many sampled pixels show their saturated blue (nothing else in
// the game's world has it) and the mean row of those pixels as a share of the height.
struct BlueChips {
    int samples = 0;
    double meanRow = 1;
};
BlueChips blueChips(const engine::Image& img) {
    BlueChips out;
    double rows = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            auto p = img.pixel(x, y);
            if (p.b > 190 && p.r < 110 && p.b - p.g > 60) {
                ++out.samples;
                rows += y;
            }
        }
    if (out.samples) out.meanRow = rows / out.samples / img.height();
    return out;
}

// The steel springs of the clothes-pegs: how many pixels in a band of columns (shares of the
// width) show their light steel grey. Only the pegs have it (and the palest grey pegs).
int springPixels(const engine::Image& img, double fromX, double toX) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = static_cast<int>(fromX * img.width()); x < static_cast<int>(toX * img.width());
             ++x) {
            auto p = img.pixel(x, y);
            n +=
                std::abs(p.r - 0xCB) < 12 && std::abs(p.g - 0xD4) < 12 && std::abs(p.b - 0xE0) < 12;
        }
    return n;
}

TEST(Autoplay, PlaysEveryGameFillsTheBoxTwiceAndQuitsCleanly) {
    // The bot's run on a phone (the set-up test e2e_run_autoplay).
    const q14test::FixtureRun run = q14test::fixtureRun("autoplay");
    const fs::path& dir = run.dir;
    const std::string& log = run.log;
    ASSERT_EQ(run.status, 0) << log;
    EXPECT_NE(log.find("Game0101: box 2 full"), std::string::npos) << log;
    EXPECT_NE(log.find("every game visited"), std::string::npos) << log;

    std::vector<fs::path> pictures;
    for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
        if (f.path().filename().string().starts_with("Game0101-") && f.path().extension() == ".png")
            pictures.push_back(f.path());
    // One taken by play-again, one by the end button; both show a full box.
    ASSERT_EQ(pictures.size(), 2u) << log;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.filename().string());
        auto img = engine::PngCodec::decodeFile(p);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), 594);
        EXPECT_EQ(img->height(), 1056);
        // The ten blue chips lie in the box, up in the picture, not on the mat below it.
        BlueChips blue = blueChips(*img);
        EXPECT_GT(blue.samples, 400) << "mean row " << blue.meanRow;
        EXPECT_LT(blue.meanRow, 0.6) << blue.samples << " samples";
    }

    // The clothes-peg game: two plays of two colour groups, each picture with every peg clipped
    // on beside the cards (x from -0.25 to 1.2 of the world's -5.4 to 5.4) and none on the tray.
    std::vector<int> groups;
    for (const char* play : {"Game0401: play 1 complete with colour group ",
                             "Game0401: play 2 complete with colour group "}) {
        auto at = log.find(play);
        ASSERT_NE(at, std::string::npos) << log;
        groups.push_back(log[at + std::strlen(play)] - '0');
    }
    EXPECT_NE(groups[0], groups[1]);
    EXPECT_NE(log.find("a peg let go short of the cards did not count"), std::string::npos);
    std::vector<fs::path> pegPictures;
    for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
        if (f.path().filename().string().starts_with("Game0401-")) pegPictures.push_back(f.path());
    ASSERT_EQ(pegPictures.size(), 2u) << log;
    for (const auto& p : pegPictures) {
        SCOPED_TRACE(p.filename().string());
        auto img = engine::PngCodec::decodeFile(p);
        ASSERT_TRUE(img);
        EXPECT_GT(springPixels(*img, 5.15 / 10.8, 6.6 / 10.8), 9 * 150);
        EXPECT_LT(springPixels(*img, 7.8 / 10.8, 1.0), 40);
    }
    e2e::ExpectGame0102Pictures(dir / "data" / "Highlight", log);
    // The sticker game: one album picture per decorated picture, named after it.
    for (const char* prefix : {"Game0301_07-", "Game0301_02-"}) {
        int n = 0;
        for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
            n += f.path().filename().string().starts_with(prefix);
        EXPECT_EQ(n, 1) << prefix << "\n" << log;
    }
}

// Every dialog the app can put in the bot's way, where it puts it: the announcement and the
// tracking pre-prompt on the title, and the review request that opens on the game select just
// as the growth animation after the first game closes (the install's third settled visit,
// after one earlier "later"). The bot answers each and still plays every game.
TEST(Autoplay, AnswersEveryDialogWhereverItOpens) {
    const q14test::TempDir tmp("e2e-dialogs", true);
    const fs::path dir = tmp.path();
    fs::create_directories(dir / "data");
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    nlohmann::json prefs{{"version", 1},
                         {"values",
                          {{"HOWMANYGAMES", {{"int", 1}}},
                           {"HOWMANYREVIEWREQUESTLATER", {{"int", 1}}},
                           {"prefKeyGlowthDate", {{"string", today}}},
                           {"prefKeyGlowthTodayTotalPlayTime", {{"float", 59.5}}},
                           {"prefKeyGlowthLevel", {{"int", 0}}}}}};
    std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
    const std::string announcement =
        R"({"isDisplay": true, "caption": "New stickers!", "button1Text": "Look",)"
        R"( "button1Type": 1, "button1Url": "https://example.com/", "button2Text": "OK",)"
        R"( "button2Type": 0})";
    nlohmann::json remote{{"active",
                           {{"CommonDialog_contents", announcement},
                            {"TrackingPermissionDialog_on", "true"},
                            {"TrackingPermissionDialog_type", "2"},
                            {"TrackingPermissionDialog_startCount", "1"}}},
                          {"fetched", nlohmann::json::object()}};
    std::ofstream(dir / "data" / "remote_config.json") << remote.dump();

    const fs::path err = dir / "stderr.txt";
    int rc =
        e2e::runApp({"--headless", "--fast", "--autoplay", "--device", "phone", "--platform", "iOS",
                     "--tracking-answer", "authorized", "--data-dir", (dir / "data").string()},
                    {}, err);
    const std::string log = q14test::readText(err);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("every game visited"), std::string::npos) << log;
    EXPECT_NE(log.find("announcement answered"), std::string::npos) << log;
    EXPECT_NE(log.find("tracking pre-prompt answered"), std::string::npos) << log;
    // The review request came right after the growth, on the way to the second game.
    const auto grown = log.find("growth to stage 1 watched");
    const auto yes = log.find("review request answered: yes");
    const auto later = log.find("review request answered: later");
    const auto next = log.find("playing Game0102");
    ASSERT_NE(grown, std::string::npos) << log;
    ASSERT_NE(yes, std::string::npos) << log;
    ASSERT_NE(later, std::string::npos) << log;
    ASSERT_NE(next, std::string::npos) << log;
    EXPECT_LT(grown, yes);
    EXPECT_LT(yes, later) << "the adult check was closed, so the request was still there";
    EXPECT_LT(later, next);
    // The bot never passed the adult check: the request is not switched off, one more later.
    auto stored = nlohmann::json::parse(q14test::readText(dir / "data" / "prefs.json"))["values"];
    EXPECT_FALSE(stored.contains("NEVERDISPREVIEWREQUESTDIALOG"));
    EXPECT_EQ(stored["HOWMANYREVIEWREQUESTLATER"]["int"], 2);
}

}  // namespace
