#include <gtest/gtest.h>

#include <filesystem>

#include "TitleFixture.h"
#include "app/art/Painter.h"
#include "app/ui/UguiBtnToggle.h"
#include "app/ui/UguiTextAdjuster.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Tamsel::Quillo14;

namespace {

struct SettingsPanel : ::testing::Test {
    TitleFixture t;
    UguiCanvasSettings* s = nullptr;
    std::vector<bool> music, se;
    int closes = 0;

    void SetUp() override {
        ASSERT_TRUE(t.toTitle());
        s = t.settings();
        s->OnChangeMusicMode.add([this](bool v) { music.push_back(v); });
        s->OnChangeSEMode.add([this](bool v) { se.push_back(v); });
        t.title()->ActionSettings();
        t.app.advance(0.4);
        t.app.audio->clearStarts();
    }
    static float knobX(UguiBtnToggle* b) { return b->handleRT->anchoredPosition().x; }
    // Puts the finger down and up at the switch's centre, then runs a single frame. Presses in a
    // row therefore land while the previous slide is still running.
    void press(UguiBtnToggle* b, engine::PointerButton button = engine::PointerButton::Touch) {
        auto p = engine::ui::RectTransform::of(b->gameObject()).screenCenter();
        t.app.events->down(0, p, button);
        t.app.events->up(0, p);
        t.app.step();
    }
};

TEST_F(SettingsPanel, SetParameterSnapsBothSwitchesSilently) {
    s->SetParameter(false, true);
    EXPECT_EQ(knobX(s->toggleMusic.get()), UguiBtnToggle::kOffX);
    EXPECT_EQ(s->toggleMusic->bgOnCG->alpha(), 0.f);
    EXPECT_FALSE(s->toggleMusic->isOn);
    EXPECT_EQ(knobX(s->toggleSe.get()), UguiBtnToggle::kOnX);
    EXPECT_EQ(s->toggleSe->bgOnCG->alpha(), 1.f);
    // A few more frames give a late sound or event the chance to show before the logs are found
    // empty.
    t.app.step(3);
    EXPECT_TRUE(t.starts("button").empty());
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(se.empty());
}

TEST_F(SettingsPanel, APressTogglesOnceWithOneClickAndOneEventSecondaryButtonsDoNothing) {
    auto* sw = s->toggleSe.get();
    ASSERT_TRUE(sw->isOn);
    press(sw, engine::PointerButton::Right);
    EXPECT_TRUE(sw->isOn);
    EXPECT_TRUE(se.empty());

    press(sw);
    EXPECT_FALSE(sw->isOn);
    EXPECT_EQ(se, std::vector<bool>{false});
    EXPECT_EQ(t.starts("button").size(), 1u) << "switching effects off still clicks";
    EXPECT_FALSE(t.app.manager()->isSEOn());
    // Emptied between the presses, because the one click from switching off would hide whether
    // switching on clicks too.
    t.app.audio->clearStarts();
    press(sw);
    EXPECT_EQ(se, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t.starts("button").empty()) << "switching effects on is silent";
}

TEST_F(SettingsPanel, TheSwitchSlidesInATenthOfASecondWhateverTheTimeScale) {
    // At a quarter of the speed, 0.12 s of real time is only 0.03 s of game time. A slide on
    // scaled time would still be under way at the second check, so being at rest there shows that
    // it ignores the scale.
    t.app.world->mutableTime().timeScale = 0.25f;
    auto* sw = s->toggleMusic.get();
    sw->ToOff(true);
    t.app.advance(0.05);
    EXPECT_GT(knobX(sw), UguiBtnToggle::kOffX);
    EXPECT_LT(knobX(sw), UguiBtnToggle::kOnX);
    t.app.advance(0.07);
    EXPECT_EQ(knobX(sw), UguiBtnToggle::kOffX);
    EXPECT_EQ(sw->bgOnCG->alpha(), 0.f);
    t.app.world->mutableTime().timeScale = 1;
}

TEST_F(SettingsPanel, RapidTapsStoreWhatTheSwitchShowsLast) {
    auto* sw = s->toggleMusic.get();
    // An odd number of presses from on ends at off: off, on, off, on, off. The -1 default below
    // tells a stored 0 from a key that was never written.
    for (int i = 0; i < 5; ++i) press(sw);
    t.app.advance(0.3);
    EXPECT_FALSE(sw->isOn);
    EXPECT_EQ(knobX(sw), UguiBtnToggle::kOffX);
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyMusicOn, -1), 0);
    press(sw);
    t.app.advance(0.3);
    EXPECT_EQ(knobX(sw), UguiBtnToggle::kOnX);
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyMusicOn, -1), 1);
}

TEST_F(SettingsPanel, TheFrameDropsInAndBothLeaveTogetherTheLayerTakingInputUntilTheEnd) {
    // Opened in SetUp: at rest after 0.3 s.
    EXPECT_NEAR(s->settingFrameRT->anchoredPosition().y, UguiCanvasSettings::kFrameRestY, 1e-3);
    EXPECT_EQ(s->settingFrameCG->alpha(), 1.f);
    t.title()->ActionSettingsClose();
    t.app.advance(0.15);
    EXPECT_TRUE(s->gr->enabled()) << "still taking input while the frame leaves";
    EXPECT_GT(s->settingFrameRT->anchoredPosition().y, UguiCanvasSettings::kFrameRestY);
    t.app.advance(0.2);
    EXPECT_NEAR(s->settingFrameRT->anchoredPosition().y, UguiCanvasSettings::kFrameAboveY, 1e-3);
    EXPECT_FALSE(s->gr->enabled());
    EXPECT_EQ(s->cg->alpha(), 0.f);
}

TEST_F(SettingsPanel, AfterTheCreditsTheNextOpeningStartsOnTheSettingsPage) {
    s->ActionCreditOpen();
    EXPECT_TRUE(s->CreditShown());
    EXPECT_EQ(s->settingFrameCG->alpha(), 0.f);
    // The page behind the credits has to stop catching touches in the same call, before any frame
    // has run.
    EXPECT_FALSE(s->settingCG->blocksRaycasts());
    t.app.advance(0.4);
    EXPECT_NEAR(s->creditFrameRT->anchoredPosition().y, UguiCanvasSettings::kFrameRestY, 1e-3);
    EXPECT_EQ(t.starts("button").size(), 1u);

    // Closing from the credits closes the whole layer.
    t.tap("TitleController/Canvas/CanvasSettings/Credit/FitArea/Frame/ButtonClose");
    t.app.advance(0.4);
    EXPECT_FALSE(t.title()->settingsOpen());
    EXPECT_EQ(s->cg->alpha(), 0.f);

    // The layer was closed from its credits, so this opening must put both pages back: credits
    // invisible and deaf to touches, settings page and frame at full alpha.
    t.title()->ActionSettings();
    t.app.advance(0.4);
    EXPECT_FALSE(s->CreditShown());
    EXPECT_EQ(s->creditCG->alpha(), 0.f);
    EXPECT_FALSE(s->creditCG->interactable());
    EXPECT_FALSE(s->creditCG->blocksRaycasts());
    EXPECT_EQ(s->settingCG->alpha(), 1.f);
    EXPECT_EQ(s->settingFrameCG->alpha(), 1.f);
}

}  // namespace

namespace {

TEST_F(SettingsPanel, TheCreditsNameTheFacesTheLettersAreDrawnWithAndNoOther) {
    // Every label and button text is drawn with the painter's face, the reward's lettering with
    // the bold one; each falls back to a VL face where M+ is not installed.
    const std::vector<std::string> drawn = {Tamsel::Quillo14::art::Painter::fontPath(),
                                            engine::Font::boldPath()};
    auto uses = [&](const std::string& file) {
        for (const std::string& path : drawn)
            if (std::filesystem::path(path).filename() == file) return true;
        return false;
    };
    auto* obj = t.obj("TitleController/Canvas/CanvasSettings/Credit/FitArea/Frame/Text");
    ASSERT_NE(obj, nullptr);
    const std::string ja = obj->getComponent<engine::ui::Text>()->text();
    const std::string en = obj->getComponent<UguiTextAdjuster>()->englishText;
    struct Face {
        const char* file;
        const char* name;
        const char* licence;
    };
    for (const Face& f : {Face{"Mplus1-Bold.otf", "M+ 1 Bold", "SIL Open Font License"},
                          Face{"VL-PGothic-Regular.ttf", "VL PGothic", "BSD"},
                          Face{"VL-Gothic-Regular.ttf", "VL Gothic (", "BSD"}}) {
        SCOPED_TRACE(f.file);
        for (const std::string& text : {ja, en}) {
            EXPECT_EQ(text.find(f.name) != std::string::npos, uses(f.file)) << text;
            if (uses(f.file)) {
                EXPECT_NE(text.find(f.licence), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
