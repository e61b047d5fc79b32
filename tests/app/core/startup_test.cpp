#include <gtest/gtest.h>

#include <fstream>

#include "AdClientDouble.h"
#include "ProbeGame.h"
#include "app/core/GameController.h"
#include "app/core/SoundManager.h"
#include "app/ui/UguiCanvas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

// Null when the object is not there or carries no UguiCanvas, so callers assert before they use
// it.
UguiCanvas* layerOf(AppWorld& app, const std::string& scene, const std::string& path) {
    auto* obj = app.find(scene, path);
    return obj ? obj->getComponent<UguiCanvas>() : nullptr;
}

TEST(StartUp, AppliesTheDeviceAndEngineSettings) {
    AppWorld app("phone");
    auto* gm = app.start();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(app.world->time().targetFrameRate, 60);
    EXPECT_EQ(engine::Device::sleepTimeout(), -1);
    EXPECT_FALSE(app.events->multiTouchEnabled());
    auto& tweens = engine::TweenManager::of(*app.world).settings();
    EXPECT_TRUE(tweens.autoPlayTweens);
    // Plain tweens run as soon as they are made, but a sequence has to be played explicitly.
    EXPECT_FALSE(tweens.autoPlaySequences);
    EXPECT_EQ(gm->w, 1080);
    EXPECT_EQ(gm->h, 2400);
    EXPECT_EQ(gm->safeArea, engine::Device::safeArea());
    // The fitted area spans the whole screen as long as no banner takes room at the bottom.
    EXPECT_EQ(gm->fitRectAnchorMin, engine::Vec2(0, 0));
    EXPECT_EQ(gm->fitRectAnchorMax, engine::Vec2(1, 1));
    EXPECT_TRUE(gm->FitSizeCallBack);
    EXPECT_FALSE(gm->googleMobileAdsClient);
}

TEST(StartUp, LogFollowsTestMode) {
    AppWorld app;
    // The flag is static and outlives this app. It must be set before start(), which reads it, and
    // put back at the end or later tests would run without a log.
    GameManager::testMode = false;
    app.start();
    EXPECT_FALSE(engine::Log::enabled());
    GameManager::testMode = true;
}

TEST(StartUp, CameraZoomsOutOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case {
        const char* preset;
        float factor;
    };
    for (Case c : {Case{"phone", 1.25f}, Case{"tablet", 1.f}, Case{"phone-16x9", 1.f}}) {
        AppWorld app(c.preset);
        auto* gm = app.start();
        ASSERT_TRUE(gm && gm->mainCamera) << c.preset;
        // The size is half the visible height. The phone is 1080 x 2400, and 9:16 at that width
        // would be 1920 high, so the factor is 2400 / 1920 = 1.25 and the size 9.6 * 1.25 = 12,
        // which keeps the visible width. Wider screens keep 9.6.
        EXPECT_NEAR(gm->mainCamera->orthographicSize(), 9.6f * c.factor, 1e-4f) << c.preset;
    }
}

TEST(StartUp, WithOnlyTheMainSceneLoadsTheTitleOnceAndStartsIt) {
    AppWorld app;
    auto* ads = AdClientDouble::install(*app.world);
    // An advertisement is on offer, so the count of 0 below shows that the manager did not even
    // ask, not that none was ready.
    ads->ready = true;
    auto* gm = app.start();
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }));
    // A few more frames for the title to start, and for a second load to show if there were one.
    app.step(3);
    EXPECT_EQ(app.scenesNamed("Title"), 1);
    auto* title = layerOf(app, "Title", "TitleController/Canvas/CanvasTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShown());
    // The first title has neither curtain nor advertisement, but the banner is asked for.
    EXPECT_FALSE(gm->canvasTransition->IsShown());
    EXPECT_EQ(ads->readyAsked, 0);
    EXPECT_EQ(ads->bannerRequests, 1);
    // Set for the fitting pass, which then applied the banner room and cleared it.
    EXPECT_FALSE(ads->isChangeBannerHeightInPixels);
    // The banner's room lifts the lower edge of the fitted area above 0.
    EXPECT_GT(gm->fitRectAnchorMin.y, 0);
    EXPECT_EQ(gm->googleMobileAdsClient.get(), ads);
    EXPECT_TRUE(gm->soundManager->bgmAudioSource()->isPlaying());
}

TEST(StartUp, WithAGameSceneOpenStartsThatGameAndLoadsNoTitle) {
    AppWorld app;
    registerProbe(*app.world, "GameProbe");
    app.world->loadScene(kMainSceneName);
    app.world->loadScene("GameProbe");
    // Half a second at 60 frames a second, long enough for a title load to show if one had been
    // asked for.
    app.step(30);
    EXPECT_EQ(app.scenesNamed("Title"), 0);
    auto* root = app.find("GameProbe", "GameController");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getComponent<ProbeGame>()->starts, 1);
}

TEST(StartUp, WithTheTitleOpenStartsItWithoutLoadingItAgain) {
    AppWorld app;
    app.world->loadScene(kMainSceneName);
    app.world->loadScene("Title");
    app.step();  // first frames: the title is started in the manager's first frame
    auto* title = layerOf(app, "Title", "TitleController/Canvas/CanvasTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShown());
    // The title is already shown; these frames only leave room for an unwanted second load.
    app.step(30);
    EXPECT_EQ(app.scenesNamed("Title"), 1);
}

TEST(StartUp, ASecondManagerDestroysItself) {
    AppWorld app;
    engine::LogCapture log;
    auto* first = app.start();
    auto* extra = app.world->createObject("Extra");
    extra->addComponent<GameManager>();
    // The extra manager goes together with its whole object, which is why "Extra" is no longer
    // found, and Instance() keeps naming the first.
    app.step();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(app.world->find("Extra"), nullptr);
    EXPECT_TRUE(log.contains("GameManager: 'GameManager' already carries it"));
}

TEST(StartUp, EarlierDaysScreenshotsAreDeletedInTheFirstFrame) {
    AppWorld app;
    auto folder = app.dataDir / "Highlight";
    std::filesystem::create_directories(folder);
    auto old = folder / "Game0101-20000101_120000.png";
    { std::ofstream(old) << "x"; }
    // Must come after the stream above has closed, as writing would renew the time. With 72 hours
    // the file belongs to an earlier day at whatever hour the test runs.
    std::filesystem::last_write_time(
        old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(72));
    // Started only now, because the folder is cleared in the first frame and a file made later
    // would be missed.
    app.start();
    app.step(2);
    EXPECT_FALSE(std::filesystem::exists(old));
}

}  // namespace
