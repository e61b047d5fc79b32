#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/ui/CommonDialog.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/Text.h"

using namespace Tamsel::Quillo14;
using Tamsel::Helper::CommonDialog::CommonDialog;

namespace {

const char* kRoot = "CanvasCommonDialog";

struct Dialog {
    explicit Dialog(std::string doc, bool gate = false)
        : t({.dialogDocument = std::move(doc), .parentalGate = gate}) {
        // EXPECT rather than ASSERT, since a fatal assertion returns a value-less result and can't
        // be used in a constructor.
        EXPECT_TRUE(t.toTitle());
    }
    engine::GameObject* root() const { return t.obj(kRoot); }
    bool shown() const { return root()->activeSelf(); }
    CommonDialog* dialog() const { return root()->getComponent<CommonDialog>(); }
    bool rowActive(const char* row) const {
        return t.obj(std::string(kRoot) + "/CommonDialog/Frame/" + row)->activeSelf();
    }
    std::string text(const std::string& path) const {
        return t.obj(std::string(kRoot) + "/CommonDialog/Frame/" + path)
            ->getComponent<engine::ui::Text>()
            ->text();
    }
    TitleFixture t;
};

TEST(CommonDialogDocument, MalformedOrSwitchedOffDocumentsShowNothing) {
    const char* docs[] = {
        "not json",
        "[{\"isDisplay\": true}]",
        "{\"isDisplay\": \"true\", \"caption\": \"x\"}",
        "{\"isDisplay\": true, \"button1Type\": \"1\"}",
        "{\"isDisplay\": true, \"button1Type\": 1.5}",
        "{\"isDisplay\": true, \"caption\": 7}",
        "{\"isDisplay\": false, \"caption\": \"hello\", \"button1Text\": \"OK\"}",
        "{\"isDisplay\": true",
        "   ",
    };
    // The title reads the document with this one call and shows the dialog only when it yields
    // settings with isDisplay on: the table checks that call, one title per kind below the rest.
    for (const char* doc : docs) {
        const auto settings = engine::JsonReader::tryRead<CommonDialog::CommonDialogSettings>(doc);
        EXPECT_FALSE(settings && settings->isDisplay) << doc;
    }
    for (const char* doc : {docs[0], docs[6]}) {
        Dialog d(doc);
        EXPECT_FALSE(d.shown()) << doc;
    }
}

TEST(CommonDialogDocument, OneButtonDocumentShowsItsRowAndCloses) {
    // The unknown key "extra" doesn't spoil the document, and the missing button type acts like
    // type 0: the press closes the dialog and opens no link.
    Dialog d(R"({"caption": "Hello", "button1Text": "OK", "isDisplay": true, "extra": [1, 2]})");
    ASSERT_TRUE(d.shown());
    EXPECT_TRUE(d.rowActive("1Button"));
    EXPECT_FALSE(d.rowActive("2Button"));
    EXPECT_EQ(d.text("Caption"), "Hello");
    EXPECT_EQ(d.text("1Button/Button/Text"), "OK");
    int closed = 0;
    d.dialog()->OnClosed = [&] { ++closed; };
    d.t.app.audio->clearStarts();
    d.t.tap(std::string(kRoot) + "/CommonDialog/Frame/1Button/Button");
    EXPECT_FALSE(d.shown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(d.t.starts("button").size(), 1u);
    EXPECT_TRUE(engine::Device::openedURLs().empty());
}

TEST(CommonDialogDocument, ButtonTypes) {
    struct Case {
        int type;
        bool staysOpen, opens, closes, quits;
    };
    // Type 0 only closes, 1 opens the link and closes, 2 opens it and stays, 3 quits and stays.
    // The unlisted number 7 is expected to behave like 2.
    const Case cases[] = {{0, false, false, true, false},
                          {1, false, true, true, false},
                          {2, true, true, false, false},
                          {7, true, true, false, false},
                          {3, true, false, false, true}};
    for (const Case& c : cases) {
        Dialog d(R"({"isDisplay": true, "caption": "News", "button1Text": "Later",
                    "button2Text": "Go", "button2Url": "https://tamsel.example/news",
                    "button2Type": )" +
                 std::to_string(c.type) + "}");
        ASSERT_TRUE(d.rowActive("2Button"));
        EXPECT_EQ(d.text("2Button/Button1/Text"), "Later");
        // The first button's label is filled in on the one-button row too, although the two-button
        // row is the one on show.
        EXPECT_EQ(d.text("1Button/Button/Text"), "Later");
        int closed = 0, quits = 0;
        d.dialog()->OnClosed = [&] { ++closed; };
        engine::Device::setQuitHandler([&] { ++quits; });
        // A dialog that stays open is pressed twice, to show that its button still works after the
        // first press; one that closes can be pressed only once.
        for (int press = 0; press < (c.staysOpen ? 2 : 1); ++press) {
            // Past the press feedback's guard against a double press.
            if (press > 0) d.t.app.advance(0.6);
            d.t.tap(std::string(kRoot) + "/CommonDialog/Frame/2Button/Button2");
        }
        // The handler refers to the local `quits`, so it has to be removed before that variable
        // goes out of scope.
        engine::Device::setQuitHandler(nullptr);
        EXPECT_EQ(d.shown(), c.staysOpen) << "type " << c.type;
        EXPECT_EQ(closed, c.closes ? 1 : 0) << "type " << c.type;
        EXPECT_EQ(quits > 0, c.quits) << "type " << c.type;
        // Two links for types 2 and 7, one for type 1, none for 0 and 3. The count starts at zero
        // in each case because the fixture clears the recorded links.
        const size_t opened = c.opens ? (c.staysOpen ? 2 : 1) : 0;
        EXPECT_EQ(engine::Device::openedURLs().size(), opened) << "type " << c.type;
    }
}

TEST(CommonDialogDocument, UnsafeOrEmptyLinksOpenNothing) {
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", ""}) {
        Dialog d(std::string(R"({"isDisplay": true, "button1Text": "Go", "button1Type": 2,
                               "button1Url": ")") +
                 url + "\"}");
        engine::LogCapture log;
        d.dialog()->ActionButton1();
        // Type 2 keeps the dialog open even when its link is turned down.
        EXPECT_TRUE(d.shown());
        // An empty link is reported with a message of its own, apart from the refusal of an
        // address with a scheme that isn't accepted.
        if (*url) {
            EXPECT_TRUE(log.contains("openURL refused")) << url;
        } else {
            EXPECT_TRUE(engine::Device::openedURLs().empty());
            EXPECT_TRUE(log.contains("no link"));
        }
    }
}

TEST(CommonDialogDocument, AHugeCaptionIsCutToWhatTheFrameHolds) {
    std::string caption;
    // In UTF-8 "a" takes one byte and "あ" three, so the caption is 20000 bytes long and a cut
    // can't assume one byte per character.
    for (int i = 0; i < 10000; ++i) caption += i % 2 ? "あ" : "a";
    Dialog d(R"({"isDisplay": true, "button1Text": "OK", "caption": ")" + caption + "\"}");
    ASSERT_TRUE(d.shown());
    const std::string shown = d.text("Caption");
    EXPECT_LT(shown.size(), caption.size());
    // The ellipsis is three bytes in UTF-8, so this compares the last character shown.
    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
    EXPECT_EQ(shown.substr(0, 30), caption.substr(0, 30));
    auto* text = d.t.obj(std::string(kRoot) + "/CommonDialog/Frame/Caption")
                     ->getComponent<engine::ui::Text>();
    EXPECT_EQ(text->verticalOverflow(), engine::ui::VerticalWrapMode::Truncate);
    d.t.app.step(2);  // drawn without trouble
}

// Button labels come from the same outside document: each is cut before it is laid out, in
// both rows, whatever its length.
TEST(CommonDialogDocument, HugeButtonLabelsAreCutBeforeLayout) {
    for (const bool two : {false, true}) {
        // As long as the document may be (64 KiB): one label of 60,000, or two of 30,000.
        const std::string label(two ? 30000 : 60000, 'W');
        std::string doc = R"({"isDisplay": true, "caption": "c", "button1Text": ")" + label + "\"";
        if (two) doc += R"(, "button2Text": ")" + label + "\"";
        Dialog d(doc + "}");
        ASSERT_TRUE(d.shown());
        for (const char* path :
             {"1Button/Button/Text", "2Button/Button1/Text", "2Button/Button2/Text"}) {
            const std::string shown = d.text(path);
            if (!two && std::string(path).starts_with("2Button/Button2")) continue;
            EXPECT_LE(shown.size(), CommonDialog::kMaxButtonCharacters + 3) << path;
            EXPECT_EQ(shown.substr(0, 10), label.substr(0, 10)) << path;
            auto* text = d.t.obj(std::string(kRoot) + "/CommonDialog/Frame/" + path)
                             ->getComponent<engine::ui::Text>();
            EXPECT_EQ(text->verticalOverflow(), engine::ui::VerticalWrapMode::Truncate) << path;
        }
        d.t.app.step(2);
    }
}

TEST(CommonDialogDocument, OnlyInTheFirstThirtySecondsOfTheRun) {
    Dialog d(R"({"isDisplay": true, "button1Text": "OK"})");
    ASSERT_TRUE(d.shown());
    d.dialog()->ActionButton1();
    // Advances by the difference, so the clock reaches 29.5 s however long start-up took: 3 s in,
    // it would move on by 26.5 s.
    d.t.app.advance(29.5 - d.t.app.world->time().time);
    d.t.title()->TitleStart();
    EXPECT_TRUE(d.shown()) << "29.5 s: still early";
    d.dialog()->ActionButton1();
    // Two more seconds carry the clock past the 30 s limit, so the same TitleStart() call that
    // showed the dialog before must now leave it hidden.
    d.t.app.advance(2);
    d.t.title()->TitleStart();
    EXPECT_FALSE(d.shown()) << "31 s: never again in this run";
}

TEST(CommonDialogDocument, TheBackKeyClosesItAsItsCloseButtonWould) {
    // With type 2, pressing the button would open the link and leave the dialog up. Closing with
    // no link opened therefore shows that the back key is not treated as a press of that button.
    Dialog d(R"({"isDisplay": true, "button1Text": "OK", "button1Type": 2,
                "button1Url": "https://tamsel.example/news"})");
    ASSERT_TRUE(d.shown());
    int closed = 0;
    d.dialog()->OnClosed = [&] { ++closed; };
    d.t.back();
    EXPECT_FALSE(d.shown());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine::Device::openedURLs().empty());
    // The key is used up by the dialog and doesn't also leave the title screen.
    EXPECT_EQ(d.t.title()->screen(), TitleFixture::Screen::Title);
}

TEST(CommonDialogDocument, LinksGoThroughTheParentalGate) {
    Dialog d(R"({"isDisplay": true, "button1Text": "See", "button1Type": 1,
                "button1Url": "https://tamsel.example/news"})",
             true);
    d.dialog()->ActionButton1();
    EXPECT_FALSE(d.shown()) << "type 1 closes first";
    auto* gate = d.t.gate();
    ASSERT_TRUE(gate->IsOpen());
    EXPECT_TRUE(engine::Device::openedURLs().empty());
    // The link waits in the gate's request until the product is entered, and is then opened
    // exactly once.
    d.t.answerGate(gate->a * gate->b);
    EXPECT_EQ(engine::Device::openedURLs(),
              std::vector<std::string>{"https://tamsel.example/news"});
}

// Full screen for one test, and a quit handler that counts.
struct FullScreenRun {
    FullScreenRun() {
        engine::Device::setFullScreen(true);
        engine::Device::setQuitHandler([this] { ++quits; });
    }
    ~FullScreenRun() {
        engine::Device::setQuitHandler(nullptr);
        engine::Device::setFullScreen(false);
    }
    FullScreenRun(const FullScreenRun&) = delete;
    FullScreenRun& operator=(const FullScreenRun&) = delete;
    int quits = 0;
};

TEST(CommonDialogDocument, InFullScreenTheQuitButtonQuitsOnlyPastTheParentalGate) {
    Dialog d(R"({"isDisplay": true, "button1Text": "Quit", "button1Type": 3})", true);
    FullScreenRun run;
    d.dialog()->ActionButton1();
    EXPECT_EQ(run.quits, 0);
    auto* gate = d.t.gate();
    ASSERT_TRUE(gate->IsOpen());
    d.t.answerGate(gate->a * gate->b);
    EXPECT_EQ(run.quits, 1);
}

TEST(CommonDialogDocument, InFullScreenTheBackKeyOnTheTitleQuitsOnlyPastTheParentalGate) {
    Dialog d(R"({"isDisplay": false})", true);
    int windowQuits = 0;
    engine::Device::setQuitHandler([&] { ++windowQuits; });
    d.t.back();
    engine::Device::setQuitHandler(nullptr);
    EXPECT_FALSE(d.t.gate()->IsOpen()) << "in a window the back key on the title does nothing";
    EXPECT_EQ(windowQuits, 0);

    FullScreenRun run;
    d.t.back();
    ASSERT_TRUE(d.t.gate()->IsOpen());
    d.t.back();
    EXPECT_FALSE(d.t.gate()->IsOpen()) << "a second back closes the gate";
    d.t.app.advance(0.7);
    d.t.back();
    ASSERT_TRUE(d.t.gate()->IsOpen());
    d.t.answerGate((d.t.gate()->a * d.t.gate()->b + 1) % 100);
    EXPECT_EQ(run.quits, 0) << "a wrong answer";
    d.t.app.advance(0.7);
    d.t.back();
    ASSERT_TRUE(d.t.gate()->IsOpen());
    d.t.answerGate(d.t.gate()->a * d.t.gate()->b);
    EXPECT_EQ(run.quits, 1);
    EXPECT_EQ(d.t.title()->screen(), TitleFixture::Screen::Title);
}

}  // namespace
