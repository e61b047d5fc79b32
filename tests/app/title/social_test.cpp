/*
 * Checks the social links panel of the title scene from the tap on a button to the address opened
 * or the text copied. Each test makes a Social, which builds the title with a chosen language,
 * gate and config and opens the panel. The buttons are then tapped by path, and the results are
 * read from the device's record of opened addresses and from its clipboard. Faults injected into
 * the Java helper show what happens when its calls fail.
 */
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/services/social/LineController.h"
#include "app/services/social/LineHelperSetup.h"
#include "app/services/social/LinePlatformUtility.h"
#include "sdk/bridge/JavaRegistry.h"
#include "sdk/bridge/ScopedJavaFault.h"
#include "sdk/social/LineHelperStandIn.h"

using namespace Tamsel::Quillo14;
using Tamsel::Helper::Line::LinePlatformUtility;

namespace {

const std::string kPanel = "CanvasLine/Frame/";

// Defines the Java helper before going to the title, then opens the panel with its button. The
// destructor takes the helper class out of the registry, so that the next Social defines it from
// its own config.
struct Social {
    explicit Social(std::string language = "Japanese", bool gate = false,
                    BuildConfig config = BuildConfig::embedded())
        : t({.language = std::move(language), .parentalGate = gate}) {
        Tamsel::Helper::Line::DefineLineHelper(config);
        EXPECT_TRUE(t.toTitle());
        t.tap("TitleController/Canvas/CanvasTitle/ButtonLine");
    }
    ~Social() { sdk::bridge::JavaRegistry::shared().undefine(LinePlatformUtility::kHelperClass); }
    TitleFixture t;
};

TEST(SocialLinks, isLineReadyAsksJavaOnlyOnJapaneseDevices) {
    using sdk::bridge::ScopedJavaFault;
    {
        Social s("English");
        // Makes every helper method fail. A failing helper answers ready, as the end of this test
        // shows, so a false here can only come from the language check made ahead of Java.
        ScopedJavaFault fault(LinePlatformUtility::kHelperClass, "*");
        EXPECT_FALSE(LinePlatformUtility::isLineReady()) << "Java is not asked";
    }
    for (bool ready : {false, true}) {
        BuildConfig c = BuildConfig::embedded();
        c.lineReady = ready;
        Social s("Japanese", false, c);
        EXPECT_EQ(LinePlatformUtility::isLineReady(), ready);
        ScopedJavaFault fault(LinePlatformUtility::kHelperClass, "isLineReady");
        EXPECT_TRUE(LinePlatformUtility::isLineReady()) << "a failing helper answers ready";
    }
}

TEST(SocialLinks, EveryButtonWorksInEveryLanguage) {
    for (const char* language : {"Japanese", "English"}) {
        Social s(language);
        ASSERT_TRUE(s.t.title()->canvasLine->gameObject().activeSelf());
        const std::string sentence = sdk::social::LineHelperStandIn::sentence();
        EXPECT_NE(sentence.find("com.tamsel.android.quillo14"), std::string::npos);
        struct Case {
            const char* button;
            std::string opens;
        };
        const BuildConfig c = BuildConfig::embedded();
        const Case cases[] = {
            {"ButtonLineSend",
             c.lineSendAddress + sdk::social::LineHelperStandIn::percentEncode(sentence)},
            {"ButtonLineAddFriend", c.lineAddFriendAddress},
            {"ButtonTwitterFollow", c.twitterAddress},
            {"ButtonFaceBookFollow", c.facebookAddress},
            {"ButtonInstagramFollow", c.instagramAddress},
        };
        for (const Case& k : cases) {
            // Cleared before each tap, so that comparing the whole list also proves that the tap
            // opened one address and no more.
            engine::Device::clearOpenedURLs();
            s.t.tap(kPanel + k.button);
            EXPECT_EQ(engine::Device::openedURLs(), std::vector<std::string>{k.opens})
                << language << " " << k.button;
        }
        // Emptied first; the sentence copied in the previous language's pass could otherwise
        // satisfy the check.
        engine::Device::setClipboardText("");
        s.t.tap(kPanel + "ButtonCopySentence");
        EXPECT_EQ(engine::Device::clipboardText(), sentence);
        s.t.tap(kPanel + "ButtonClose");
        EXPECT_FALSE(s.t.title()->canvasLine->gameObject().activeSelf());
    }
}

TEST(SocialLinks, AFailingHelperOrAnUnsetAddressDoesNothingVisible) {
    BuildConfig c = BuildConfig::embedded();
    c.twitterAddress.clear();
    Social s("Japanese", false, c);
    s.t.tap(kPanel + "ButtonTwitterFollow");
    EXPECT_TRUE(engine::Device::openedURLs().empty());
    // Declared after s and so destroyed before it: the fault is lifted while the helper class is
    // still defined.
    sdk::bridge::ScopedJavaFault fault(LinePlatformUtility::kHelperClass, "*");
    for (const char* b : {"ButtonLineSend", "ButtonCopySentence", "ButtonInstagramFollow"})
        s.t.tap(kPanel + b);
    EXPECT_TRUE(engine::Device::openedURLs().empty());
    EXPECT_TRUE(s.t.title()->canvasLine->gameObject().activeSelf()) << "the panel stays up";
}

TEST(SocialLinks, EachActionWaitsForTheParentalGate) {
    Social s("Japanese", true);
    s.t.tap(kPanel + "ButtonFaceBookFollow");
    auto* gate = s.t.gate();
    ASSERT_TRUE(gate->IsOpen());
    EXPECT_TRUE(engine::Device::openedURLs().empty());
    // The gate asks for the product of its two numbers; the address opens only after this answer.
    s.t.answerGate(gate->a * gate->b);
    EXPECT_EQ(engine::Device::openedURLs(),
              std::vector<std::string>{BuildConfig::embedded().facebookAddress});
}

}  // namespace
