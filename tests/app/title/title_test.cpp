#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "app/core/SoundManager.h"
#include "app/ui/UguiBtnToggle.h"
#include "app/ui/UguiCanvasTitle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace Tamsel::Quillo14;

namespace {

constexpr const char* kSettingsButton = "TitleController/Canvas/CanvasTitle/ButtonSettings";
constexpr const char* kMusicToggle =
    "TitleController/Canvas/CanvasSettings/Settings/FitArea/Frame/ToggleMusic";

TEST(Title, TheAlbumButtonIsOfferedOnlyWithPictures) {
    for (int pictures : {0, 2}) {
        TitleFixture t({.pictures = pictures});
        ASSERT_TRUE(t.toTitle());
        auto* button = t.obj("TitleController/Canvas/CanvasTitle/ButtonHighlight");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeSelf(), pictures > 0) << pictures << " pictures";
        EXPECT_EQ(t.album()->fileList.size(), static_cast<size_t>(pictures));
    }
}

TEST(Title, BackFromAGameWithoutPicturesTheTitleOffersNoAlbum) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    t.app.manager()->BackToTitle(0);  // as the back button of a game leaves, no picture taken
    ASSERT_TRUE(
        t.app.runUntil([&] { return t.title() && t.title()->canvasGameSelect->IsShown(); }, 5));
    EXPECT_FALSE(t.obj("TitleController/Canvas/CanvasTitle/ButtonHighlight")->activeSelf());
}

TEST(Title, MusicFromThePanelStopsAtOnceAndStartsHalfASecondLater) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* gm = t.app.manager();
    engine::AudioSource& music = *gm->soundManager->bgmAudioSource();
    t.app.advance(1);
    ASSERT_TRUE(music.isPlaying());
    t.tap(kSettingsButton);
    t.app.advance(0.5);

    t.tap(kMusicToggle);  // on → off
    EXPECT_FALSE(music.isPlaying()) << "stopped at once";
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyMusicOn, -1), 0);
    EXPECT_FALSE(gm->isMusicOn());

    t.app.audio->clearStarts();
    t.tap(kMusicToggle);  // off → on
    const double asked = t.app.world->time().realtimeSinceStartup;
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyMusicOn, -1), 1);
    t.app.advance(1);
    auto title = t.starts("title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].time, asked + 0.5, 0.05);
}

TEST(Title, ADoubleTapOrStartAndBackTogetherMakeOneSwitch) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* title = t.title();
    // Start and the back key in the same frame: the title goes to the game select, once.
    title->ActionStart();
    t.back();
    title->ActionBack();
    ASSERT_TRUE(t.app.runUntil([&] { return title->canvasGameSelect->IsShown(); }, 2));
    t.app.advance(0.7);
    EXPECT_EQ(title->screen(), TitleFixture::Screen::GameSelect);
    EXPECT_FALSE(title->canvasTitle->IsShown());

    // Two taps on a game button, and a second game on top: one game opens.
    auto* button = t.obj("TitleController/Canvas/CanvasGameSelect/ButtonGame0201");
    t.app.tap(button);
    t.app.step();
    t.app.tap(button);
    t.app.step();
    title->ActionSelectGame("Game0202");
    ASSERT_TRUE(t.app.runUntil([&] { return t.app.scenesNamed("Game0201") == 1; }, 5));
    t.app.advance(2);
    EXPECT_EQ(t.app.scenesNamed("Game0201"), 1);
    EXPECT_EQ(t.app.scenesNamed("Game0202"), 0);
    EXPECT_EQ(t.app.scenesNamed("Title"), 0);
}

TEST(Title, TheBackKeyClosesTheTopmostPanelThenLeavesTheGameSelect) {
    TitleFixture t({.pictures = 1});
    ASSERT_TRUE(t.toTitle());
    auto* title = t.title();
    // On the title screen it does nothing at all (the app does not quit either).
    bool quit = false;
    engine::Device::setQuitHandler([&quit] { quit = true; });
    t.back();
    t.app.advance(1);
    engine::Device::setQuitHandler(nullptr);
    EXPECT_TRUE(title->canvasTitle->IsShown());
    EXPECT_EQ(title->screen(), TitleFixture::Screen::Title);
    EXPECT_FALSE(quit);

    // Settings, then the album over it: the album goes first, then the settings.
    title->ActionSettings();
    title->ActionHighlight();
    t.app.advance(0.5);
    t.back();
    EXPECT_FALSE(title->highlightOpen());
    EXPECT_TRUE(title->settingsOpen());
    t.back();
    EXPECT_FALSE(title->settingsOpen());
    t.app.advance(0.5);
    EXPECT_EQ(title->canvasSettings->cg->alpha(), 0.f);
    EXPECT_EQ(title->canvasHighlight->cg->alpha(), 0.f);

    // The social links, the gate opened from them: the gate closes first, opening nothing.
    title->ActionLine();
    EXPECT_TRUE(title->canvasLine->gameObject().activeSelf());
    title->ActionMoreApps();
    ASSERT_TRUE(t.gate()->IsOpen());
    t.back();
    EXPECT_FALSE(t.gate()->IsOpen());
    EXPECT_TRUE(title->canvasLine->gameObject().activeSelf());
    t.back();
    EXPECT_FALSE(title->canvasLine->gameObject().activeSelf());
    EXPECT_TRUE(engine::Device::openedURLs().empty());

    // From the game select back to the title screen.
    title->ActionStart();
    ASSERT_TRUE(
        t.app.runUntil([&] { return title->screen() == TitleFixture::Screen::GameSelect; }));
    t.back();
    ASSERT_TRUE(t.app.runUntil([&] { return title->canvasTitle->IsShown(); }, 2));
    EXPECT_EQ(title->screen(), TitleFixture::Screen::Title);
}

TEST(Title, MoreAppsOpensTheHomePageWithTheCampaignQueryBehindTheGate) {
    const std::string address =
        "https://tamsel.example/?utm_source=app&utm_campaign=bnr&utm_medium=qu14and";
    {
        TitleFixture t;
        ASSERT_TRUE(t.toTitle());
        EXPECT_EQ(TitleController::MoreAppsAddress(), address);
        t.tap("TitleController/Canvas/CanvasTitle/ButtonMoreApps");
        ASSERT_TRUE(t.gate()->IsOpen());
        EXPECT_TRUE(engine::Device::openedURLs().empty()) << "nothing before the check";
        t.answerGate(t.gate()->a * t.gate()->b);
        EXPECT_EQ(engine::Device::openedURLs(), std::vector<std::string>{address});
    }
    {
        TitleFixture t({.parentalGate = false});
        ASSERT_TRUE(t.toTitle());
        t.tap("TitleController/Canvas/CanvasTitle/ButtonMoreApps");
        EXPECT_FALSE(t.gate()->IsOpen());
        EXPECT_EQ(engine::Device::openedURLs(), std::vector<std::string>{address});
    }
}

TEST(Title, EveryTouchTargetIsAtLeast48DpOnAPhone) {
    TitleFixture t({.preset = "phone", .pictures = 2});
    ASSERT_TRUE(t.toTitle());
    const float minPixels = 48 * engine::Device::density();
    int checked = 0;
    for (auto* b : t.app.world->findObjectsOfType<engine::ui::Button>(true)) {
        if (b->gameObject().scene() != t.app.world->sceneByName("Title")) continue;
        auto r = engine::ui::RectTransform::of(b->gameObject()).screenRect();
        EXPECT_GE(r.width, minPixels) << b->gameObject().name();
        EXPECT_GE(r.height, minPixels) << b->gameObject().name();
        ++checked;
    }
    for (auto* s : t.app.world->findObjectsOfType<UguiBtnToggle>(true)) {
        auto r = engine::ui::RectTransform::of(s->gameObject()).screenRect();
        EXPECT_GE(r.width, minPixels);
        EXPECT_GE(r.height, minPixels);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
