#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/LineBreak.h"

using namespace engine;

namespace {

// Every character is one unit wide, so a case reads as a column count.
int glyphCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

TEST(LineBreak, BreaksJapaneseAnywhereWithinKinsokuAndLatinAtSpaces) {
    const std::vector<Case> cases = {
        // Japanese fills each line to the width.
        {"あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        // No line starts with 、。」ー or a small kana: the character before comes along.
        {"あいう、えお", 3, {"あい", "う、え", "お"}},
        {"あいう。えお", 3, {"あい", "う。え", "お"}},
        {"「あい」です", 3, {"「あ", "い」で", "す"}},
        {"ケーキをたべる", 1 + 1, {"ケー", "キを", "たべ", "る"}},
        {"ちょっとまって", 3, {"ちょっ", "とまっ", "て"}},
        // None ends with 「: it moves to the next line.
        {"かいて「ねこ」", 4, {"かいて", "「ねこ」"}},
        // Latin words stay whole and break at the spaces, which are dropped.
        {"For grown-ups only", 10, {"For", "grown-ups", "only"}},
        {"Play again?", 20, {"Play again?"}},
        // A list never starts a line with its separator.
        {"Sound · Music · Art", 9, {"Sound ·", "Music ·", "Art"}},
        // Japanese beside Latin may break between them.
        {"あそぼうPlay", 6, {"あそぼう", "Play"}},
        // A word wider than the line is cut where it must.
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        // '\n' always breaks; an empty paragraph stays an empty line.
        {"あい\n\nう", 5, {"あい", "", "う"}},
        // No width: only '\n' breaks.
        {"あいうえお", 0, {"あいうえお"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBreak::lines(c.text, c.width, glyphCount), c.lines) << c.text;
}

TEST(LineBreak, NoLineOfALongDialogBreaksTheRules) {
    const std::string text =
        "「おしらせ」あたらしいゲームがふえました！ぜひ、あそんでみてね。"
        "ちょっとまってね……ケーキのパズルもあるよ。";
    // From three columns on: "ちょっ" and "ね……" cannot be split.
    for (int width = 3; width <= 12; ++width) {
        std::string joined;
        for (const std::string& line : LineBreak::lines(text, width, glyphCount)) {
            ASSERT_FALSE(line.empty());
            EXPECT_LE(glyphCount(line), width) << line;
            for (const char* bad : {"、", "。", "」", "ー", "ゃ", "ょ", "っ", "！", "…"})
                EXPECT_NE(line.rfind(bad, 0), 0u) << "width " << width << ": " << line;
            EXPECT_FALSE(line.size() >= 3 && line.compare(line.size() - 3, 3, "「") == 0)
                << "width " << width << ": " << line;
            joined += line;
        }
        EXPECT_EQ(joined, text) << "nothing lost or added at width " << width;
    }
}

TEST(LineBreak, TheFontWrapsJapaneseToTheWidthNotOnlyAtSpaces) {
    auto font = Font::loadDefault(32);
    ASSERT_TRUE(font->valid());
    const std::string text = "きょうはいっしょにあそぼうね。たのしいゲームがいっぱいあるよ。";
    TextStyle style;
    style.wrapWidth = 32 * 8;
    const Vec2 size = font->measure(text, style.wrapWidth);
    EXPECT_LE(size.x, style.wrapWidth);
    // Without a single space the text still breaks into the lines it needs.
    EXPECT_GE(size.y, 3.f * font->lineHeight() - 1);
    EXPECT_GT(size.x, 32 * 6) << "lines are filled, not ragged";
}

}  // namespace
