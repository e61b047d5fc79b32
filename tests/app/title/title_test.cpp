#include <gtest/gtest.h>

#include <algorithm>

#include "TitleFixture.h"
#include "app/core/SoundManager.h"
#include "app/ui/UguiBtnToggle.h"
#include "app/ui/UguiCanvasTitle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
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
    // The scene is being replaced, so there may be no title for some frames; the null check has to
    // come before its canvas is read. The return lands on the game select, not on the title
    // screen.
    ASSERT_TRUE(
        t.app.runUntil([&] { return t.title() && t.title()->canvasGameSelect->IsShown(); }, 5));
    EXPECT_FALSE(t.obj("TitleController/Canvas/CanvasTitle/ButtonHighlight")->activeSelf());
}

TEST(Title, MusicFromThePanelStopsAtOnceAndStartsHalfASecondLater) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* gm = t.app.manager();
    engine::AudioSource& music = *gm->soundManager->bgmAudioSource();
    // The music needs time to start; without this wait the stop below would prove nothing.
    t.app.advance(1);
    ASSERT_TRUE(music.isPlaying());
    t.tap(kSettingsButton);
    t.app.advance(0.5);

    t.tap(kMusicToggle);  // on → off
    EXPECT_FALSE(music.isPlaying()) << "stopped at once";
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyMusicOn, -1), 0);
    EXPECT_FALSE(gm->isMusicOn());

    // Drops the earlier start of the title music, so that exactly one start, the one caused by
    // this tap, is counted.
    t.app.audio->clearStarts();
    t.tap(kMusicToggle);  // off → on
    // Read after the tap has been handled. The 0.05 s tolerance below covers the frames between
    // the request and the sound, so a start from 0.45 to 0.55 s after this moment passes.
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
    // Two more requests in the same frame, one through the key and one through the action. The
    // start came first and must win over both.
    t.back();
    title->ActionBack();
    ASSERT_TRUE(t.app.runUntil([&] { return title->canvasGameSelect->IsShown(); }, 2));
    // Waits on after the switch is complete; a back request that had been queued would bring the
    // title screen up again in this time.
    t.app.advance(0.7);
    EXPECT_EQ(title->screen(), TitleFixture::Screen::GameSelect);
    EXPECT_FALSE(title->canvasTitle->IsShown());

    // Two taps on a game button, and a second game on top: one game opens.
    auto* button = t.obj("TitleController/Canvas/CanvasGameSelect/ButtonGame0201");
    t.app.tap(button);
    t.app.step();
    t.app.tap(button);
    t.app.step();
    // Last use of title in this test: the pointer belongs to the Title scene, which is gone once
    // the game has opened.
    title->ActionSelectGame("Game0202");
    ASSERT_TRUE(t.app.runUntil([&] { return t.app.scenesNamed("Game0201") == 1; }, 5));
    // Extra time for a second load to appear. A repeated tap would make two Game0201 scenes, the
    // late request a Game0202.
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
        // The two fixtures live in separate blocks, so the first world is gone before the one
        // without a gate is built.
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
    // Turns dp into screen pixels, the unit of screenRect: at a density of 3, for example, a
    // target needs 144 pixels each way.
    const float minPixels = 48 * engine::Device::density();
    int checked = 0;
    for (auto* b : t.app.world->findObjectsOfType<engine::ui::Button>(true)) {
        // The world holds more than the Title scene, and buttons of other scenes are not this
        // test's concern.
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
    // Loops that find nothing would pass without a single check, so a minimum number of targets is
    // demanded.
    EXPECT_GT(checked, 30);
}

// No banner has loaded: the band under the fitted area shows the title's hills and flowers, not a
// flat strip, and it still keeps touches off what lies under the banner's place.
TEST(Title, TheEmptyBannerBandShowsTheGroundAndStillTakesTouches) {
    TitleFixture t({.preset = "phone", .adClient = true});
    ASSERT_TRUE(t.toTitle());
    t.app.advance(1.0);
    auto* gm = t.app.manager();
    const int h = engine::Device::screenHeight(), w = engine::Device::screenWidth();
    const int bandTop = static_cast<int>(gm->fitRectAnchorMin.y * h);
    ASSERT_GT(bandTop, 100) << "the phone keeps room for a banner";
    const engine::Image shot = t.app.render->captureScreen();
    // A bar across the middle of the band (image rows run from the top).
    const int row = h - bandTop / 2;
    int green = 0, changes = 0;
    engine::Rgba8 last = shot.pixel(0, row);
    for (int x = 0; x < w; ++x) {
        const engine::Rgba8 p = shot.pixel(x, row);
        green += p.g > p.r + 20 && p.g > p.b + 20;
        changes += std::abs(p.r - last.r) + std::abs(p.g - last.g) + std::abs(p.b - last.b) > 24;
        last = p;
    }
    EXPECT_GT(green, w / 2) << "the grass goes on under the band";
    EXPECT_GE(changes, 4) << "the hills' and flowers' edges, not one flat colour";
    // A press in the band reaches no button of the title.
    engine::GameObject* band = t.app.find("Main", "CanvasBanner/BannerBand");
    ASSERT_NE(band, nullptr);
    auto* graphic = band->getComponent<engine::ui::Graphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->raycastTarget());
}

// Title to game select and back: the next screen fades in while the last fades out, so no frame
// shows only the sky; the switch counts as done once the old screen is gone.
TEST(Title, SwitchingScreensNeverShowsOnlyTheSky) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    t.app.advance(1.0);
    auto alpha = [&](const char* layer) {
        return t.obj(std::string("TitleController/Canvas/") + layer)
            ->getComponent<engine::ui::CanvasGroup>()
            ->alpha();
    };
    for (const char* from : {"CanvasTitle", "CanvasGameSelect"}) {
        const char* to = std::string(from) == "CanvasTitle" ? "CanvasGameSelect" : "CanvasTitle";
        t.tap(std::string("TitleController/Canvas/") + from +
              (std::string(from) == "CanvasTitle" ? "/ButtonStart" : "/ButtonBack"));
        float least = 1;
        for (int i = 0; i < 60; ++i) {
            least = std::min(least, std::max(alpha(from), alpha(to)));
            t.app.step();
        }
        EXPECT_GT(least, 0.45f) << from << " to " << to;
        EXPECT_EQ(alpha(from), 0.f);
        EXPECT_EQ(alpha(to), 1.f);
    }
    EXPECT_EQ(t.title()->screen(), TitleFixture::Screen::Title);
}

}  // namespace
