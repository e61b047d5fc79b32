#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Scenario.h"
#include "tests/support/TempDir.h"

using namespace engine;
using K = ScenarioCommand::Kind;

TEST(Scenario, ParsesEveryCommandWithCommentsAndBlankLines) {
    auto r = Scenario::parse(
        "# a comment\n"
        "wait 1.5\n"
        "\n"
        "tap 540 960   # trailing comment\n"
        "drag 10 20 30 40\n"
        "drag 10 20 30 40 2\n"
        "tap-object Title/TitleController/CanvasTitle/ButtonStart\n"
        "drag-object Game0101/GameController/Chip 500 600 0.5\n"
        "screen out/a.png\n"
        "dump-prefs p.json\n"
        "dump-scene s.json\n"
        "dump-log l.txt\n"
        "clock +24\n"
        "pause\n"
        "resume\n"
        "quit\n"
        "wait-for Title/CanvasCommonDialog 30\n");
    ASSERT_TRUE(std::holds_alternative<Scenario>(r));
    auto& c = std::get<Scenario>(r).commands();
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, K::Tap);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_FLOAT_EQ(c[1].x1, 540);
    EXPECT_DOUBLE_EQ(c[2].seconds, Scenario::kDefaultDragSeconds);
    EXPECT_DOUBLE_EQ(c[3].seconds, 2);
    EXPECT_FLOAT_EQ(c[3].y2, 40);
    EXPECT_EQ(c[4].text, "Title/TitleController/CanvasTitle/ButtonStart");
    EXPECT_EQ(c[5].kind, K::DragObject);
    EXPECT_FLOAT_EQ(c[5].x2, 500);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.5);
    EXPECT_EQ(c[6].text, "out/a.png");
    EXPECT_EQ(c[10].kind, K::Clock);
    EXPECT_DOUBLE_EQ(c[10].seconds, 24);
    EXPECT_EQ(c[13].kind, K::Quit);
    EXPECT_EQ(c[14].kind, K::WaitFor);
    EXPECT_EQ(c[14].text, "Title/CanvasCommonDialog");
    EXPECT_DOUBLE_EQ(c[14].seconds, 30);
}

TEST(Scenario, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"wait 1\nfly 2\n", 2, "unknown command 'fly'"},
        {"wait\n", 1, "expected: wait SECONDS"},
        {"wait -1\n", 1, "bad argument '-1'"},
        {"wait abc\n", 1, "bad argument 'abc'"},
        {"\n\ntap 1\n", 3, "expected: tap X Y"},
        {"tap 1 2 3\n", 1, "expected: tap X Y"},
        {"drag 1 2 3 4 x\n", 1, "bad argument 'x'"},
        {"clock 24\n", 1, "bad argument '24'"},
        {"quit now\n", 1, "expected: quit"},
        {"wait nan\n", 1, "bad argument 'nan'"},
        {"screen\n", 1, "expected: screen FILE.png"},
        {"wait-for A/B\n", 1, "expected: wait-for PATH SECONDS"},
        {"wait-for A/B 1e308\n", 1, "bad argument '1e308'"},
        // Numbers out of range: a wait that would never end, places on no screen.
        {"wait 1e308\n", 1, "bad argument '1e308'"},
        {"wait 3601\n", 1, "bad argument '3601'"},
        {"wait 1\nwait inf\n", 2, "bad argument 'inf'"},
        {"drag 1 2 3 4 1e308\n", 1, "bad argument '1e308'"},
        {"drag 1 2 3 4 61\n", 1, "bad argument '61'"},
        {"drag-object A/B 1 2 1e9\n", 1, "bad argument '1e9'"},
        {"tap 1e30 5\n", 1, "bad argument '1e30'"},
        {"tap 5 16385\n", 1, "bad argument '16385'"},
        {"drag 0 0 99999999 0\n", 1, "bad argument '99999999'"},
        {"drag-object A/B -1 2\n", 1, "bad argument '-1'"},
        {"clock +1e12\n", 1, "bad argument '+1e12'"},
        {"clock -100001\n", 1, "bad argument '-100001'"},
    };
    for (auto& c : cases) {
        auto r = Scenario::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<ScenarioError>(r)) << c.text;
        auto& e = std::get<ScenarioError>(r);
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_NE(e.message.find(c.fragment), std::string::npos) << c.text << " → " << e.message;
    }
}

TEST(Scenario, MissingFileIsAnError) {
    auto r = Scenario::load("/nonexistent/scenario.txt");
    ASSERT_TRUE(std::holds_alternative<ScenarioError>(r));
}

TEST(Scenario, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
    // The limits are inclusive: 3600 for a wait, 0 to 16384 for coordinates, 60 for a drag's
    // duration and 100000 either way for the clock. The table above refuses 3601, 16385, 61 and
    // -100001.
    auto r = Scenario::parse(
        "wait 3600\ntap 0 16384\ndrag 0 0 16384 16384 60\nclock +100000\nclock -100000\n");
    // The streamed std::get runs only when the assertion has failed, so it does not throw on
    // success.
    ASSERT_TRUE(std::holds_alternative<Scenario>(r)) << std::get<ScenarioError>(r).message;
    EXPECT_EQ(std::get<Scenario>(r).commands().size(), 5u);
}

TEST(Scenario, AFolderOrAnOversizedFileIsNoScenario) {
    const q14test::TempDir tmp("scenario");
    const auto& dir = tmp.path();
    auto folder = Scenario::load(dir.string());
    ASSERT_TRUE(std::holds_alternative<ScenarioError>(folder));
    EXPECT_NE(std::get<ScenarioError>(folder).message.find("not a file"), std::string::npos);
    {
        std::ofstream big(dir / "big.txt");
        std::string line = "wait 0  # " + std::string(1000, 'x') + "\n";
        for (int i = 0; i < 1100; ++i) big << line;
    }
    auto oversized = Scenario::load((dir / "big.txt").string());
    ASSERT_TRUE(std::holds_alternative<ScenarioError>(oversized));
    EXPECT_NE(std::get<ScenarioError>(oversized).message.find("larger than"), std::string::npos);
}
