#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

using namespace Tamsel::Quillo14;

namespace {

const std::string kDigits = "CanvasParentalGate/Gate/Frame/Digit";

TEST(ParentalGateCheck, TheRightAnswerTypedOnTheButtonsPassesOnce) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    int passed = 0;
    t.gate()->Request([&] { ++passed; });
    t.app.advance(0.7);
    ASSERT_TRUE(t.gate()->IsShown());
    const int a = t.gate()->a, b = t.gate()->b;
    EXPECT_GE(a * b, 10);
    EXPECT_LT(a * b, 100);
    EXPECT_EQ(t.gate()->questionText->text(),
              std::to_string(a) + " × " + std::to_string(b) + " = ?");
    // The product has two digits, typed tens first. For 6 × 7 that is Digit4, which shows "4 _"
    // and decides nothing yet, then Digit2, which completes 42 and runs the callback.
    t.tap(kDigits + std::to_string(a * b / 10));
    EXPECT_EQ(t.gate()->answerText->text(), std::to_string(a * b / 10) + " _");
    EXPECT_EQ(passed, 0);
    t.tap(kDigits + std::to_string(a * b % 10));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(t.gate()->IsOpen());
    t.app.advance(0.7);
    EXPECT_EQ(t.gate()->cg->alpha(), 0.f);
    t.gate()->ActionDigit(1);
    EXPECT_EQ(passed, 1) << "a closed gate takes no digits";
}

TEST(ParentalGateCheck, AWrongAnswerOrTheCloseButtonRunsNothing) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    int passed = 0;
    t.gate()->Request([&] { ++passed; });
    // One more than the product is always wrong, and the remainder keeps it to two digits: 99
    // would become 00.
    t.answerGate((t.gate()->a * t.gate()->b + 1) % 100);
    EXPECT_FALSE(t.gate()->IsOpen());
    t.gate()->Request([&] { ++passed; });
    t.app.advance(0.7);
    t.tap("CanvasParentalGate/Gate/Frame/ButtonClose");
    EXPECT_FALSE(t.gate()->IsOpen());
    // A late answer to a closed gate does nothing either.
    t.answerGate(t.gate()->a * t.gate()->b);
    EXPECT_EQ(passed, 0);
}

// Over the social links only the gate's close button shows; once the gate is gone the panel's
// own comes back (closing, or a wrong answer, alike).
TEST(ParentalGateCheck, OverTheSocialLinksOnlyTheGatesCloseButtonShows) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    t.tap("TitleController/Canvas/CanvasTitle/ButtonLine");
    t.app.advance(0.7);
    engine::GameObject* panelClose = t.obj("CanvasLine/Frame/ButtonClose");
    ASSERT_NE(panelClose, nullptr);
    ASSERT_TRUE(panelClose->activeInHierarchy());
    t.tap("CanvasLine/Frame/ButtonTwitterFollow");
    t.app.advance(0.7);
    ASSERT_TRUE(t.gate()->IsOpen());
    EXPECT_FALSE(panelClose->activeInHierarchy());
    EXPECT_TRUE(t.obj("CanvasParentalGate/Gate/Frame/ButtonClose")->activeInHierarchy());
    t.tap("CanvasParentalGate/Gate/Frame/ButtonClose");
    EXPECT_TRUE(panelClose->activeInHierarchy());
    t.tap("CanvasLine/Frame/ButtonTwitterFollow");
    t.answerGate((t.gate()->a * t.gate()->b + 1) % 100);
    EXPECT_FALSE(t.gate()->IsOpen());
    EXPECT_TRUE(panelClose->activeInHierarchy());
}

TEST(ParentalGateCheck, SwitchedOffEverythingPassesAtOnce) {
    TitleFixture t({.parentalGate = false});
    ASSERT_TRUE(t.toTitle());
    int passed = 0;
    t.gate()->Request([&] { ++passed; });
    // No frame is stepped in between, so the callback has to run inside Request() itself.
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(t.gate()->IsOpen());
    t.app.advance(0.7);
    EXPECT_EQ(t.gate()->cg->alpha(), 0.f);
}

TEST(ParentalGateCheck, TheQuestionIsInTheDeviceLanguage) {
    for (const char* language : {"Japanese", "English"}) {
        TitleFixture t({.language = language});
        ASSERT_TRUE(t.toTitle());
        auto* hint = t.obj("CanvasParentalGate/Gate/Frame/Hint")->getComponent<engine::ui::Text>();
        EXPECT_EQ(hint->text(), std::string(language) == "Japanese"
                                    ? "こたえを すうじで いれてください"
                                    : "Enter the answer to go on");
    }
}

}  // namespace
