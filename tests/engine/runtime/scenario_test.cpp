#include <gtest/gtest.h>

#include "engine/runtime/Scenario.h"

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
        "quit\n");
    ASSERT_TRUE(std::holds_alternative<Scenario>(r));
    auto& c = std::get<Scenario>(r).commands();
    ASSERT_EQ(c.size(), 14u);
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
