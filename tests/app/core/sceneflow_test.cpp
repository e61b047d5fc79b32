#include <gtest/gtest.h>

#include "AdClientDouble.h"
#include "ProbeGame.h"
#include "app/core/GameController.h"
#include "app/core/TitleController.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

// Seconds from the request for a switch until the curtain begins to move. GoToGame is checked on
// both sides of it: still clear at about 0.217 s, fully covered at about 0.287 s.
constexpr double kLead = 0.26666668;

// The app started up and showing the title screen.
struct SceneFlow : ::testing::Test {
    AppWorld app;
    AdClientDouble* ads = nullptr;
    GameManager* gm = nullptr;

    // The probes and the ad double go in before start(), so they are there from the first frame. A
    // failed assertion here keeps the test body from running, so tests may use title() without a
    // check at their beginning.
    void SetUp() override {
        registerProbe(*app.world, "GameProbeA");
        registerProbe(*app.world, "GameProbeB");
        ads = AdClientDouble::install(*app.world);
        gm = app.start();
        ASSERT_TRUE(app.runUntil([&] { return title() && title()->canvasTitle->IsShown(); }));
    }
    // Looks the controller up again on each call, because switches unload and reload the title and
    // a kept pointer would dangle. Gives null while no title is loaded.
    TitleController* title() const {
        auto* root = app.find("Title", "TitleController");
        return root ? root->getComponent<TitleController>() : nullptr;
    }
    ProbeGame* game(const std::string& name) const {
        auto* root = app.find(name, "GameController");
        return root ? root->getComponent<ProbeGame>() : nullptr;
    }
    // Gives false for a scene that is not loaded yet, so it can be polled right after a switch was
    // asked for.
    bool started(const std::string& name) const { return game(name) && game(name)->starts > 0; }
    UguiCanvas* gameSelect() const { return title() ? title()->canvasGameSelect.get() : nullptr; }
    float curtainAlpha() const { return gm->canvasTransition->cg->alpha(); }
    // From the title screen into `name`, as the child does it, up to the game's start.
    void enterGame(const std::string& name) {
        title()->ActionSelectGame(name);
        ASSERT_TRUE(app.runUntil([&] { return started(name); }, 3));
    }
};

TEST_F(SceneFlow, GoToGameCoversTheSwitchAndStartsTheGameAsTheCurtainLifts) {
    gm->GoToGame("GameProbeA");
    app.advance(kLead - 0.05);
    EXPECT_EQ(curtainAlpha(), 0.f);
    app.advance(0.07);
    EXPECT_EQ(curtainAlpha(), 1.f);  // at once, no fade
    EXPECT_TRUE(app.runUntil([&] { return started("GameProbeA"); }, 1));
    EXPECT_EQ(app.scenesNamed("Title"), 0);
    // The double was asked whether an advertisement is ready, and since none was, the game started
    // without one.
    EXPECT_EQ(ads->readyAsked, 1);
    EXPECT_FALSE(gm->canvasTransition->gr->enabled());  // the fade out has begun
    app.advance(0.61);
    EXPECT_EQ(curtainAlpha(), 0.f);
}

TEST_F(SceneFlow, BackToTitleFadesTheCurtainInThenOpensTheGameSelect) {
    enterGame("GameProbeB");
    app.advance(1);
    gm->BackToTitle(12.5f);
    // About 0.567 s after the call, so 0.3 s into the fade. Going to a game covers at once, but
    // here the alpha must lie strictly between 0 and 1.
    app.advance(kLead + 0.3);
    EXPECT_GT(curtainAlpha(), 0.f);
    EXPECT_LT(curtainAlpha(), 1.f);
    EXPECT_NE(app.world->sceneByName("GameProbeB"), nullptr);  // unloaded only once covered
    ASSERT_TRUE(app.runUntil([&] { return gameSelect() && gameSelect()->IsShown(); }, 2));
    EXPECT_EQ(app.world->sceneByName("GameProbeB"), nullptr);
    EXPECT_EQ(gm->playTime, 12.5f);
    EXPECT_FALSE(title()->canvasTitle->IsShown());
    app.advance(0.61);
    EXPECT_EQ(curtainAlpha(), 0.f);
}

TEST_F(SceneFlow, InterstitialHoldsTheGameSelectUntilTheClientCallsBack) {
    enterGame("GameProbeB");
    // Set only after the game was entered, so that the way in shows no advertisement and the first
    // interstitial call belongs to BackToTitle.
    ads->ready = true;
    gm->BackToTitle(7);
    ASSERT_TRUE(app.runUntil([&] { return ads->interstitialCalls == 1; }, 3));
    EXPECT_EQ(ads->lastDelay, 2.0f);
    EXPECT_TRUE(gm->canvasLoading->IsShown());
    ASSERT_NE(title(), nullptr);
    // Real time runs with scaled time here; the advertisement stays open.
    app.advance(2.9);
    EXPECT_TRUE(gm->canvasLoading->IsShown());
    // Now 3.05 s after the interstitial call, where 2.9 s was still too early: the loading layer
    // goes after about three seconds, while the curtain stays until the callback.
    app.advance(0.15);
    EXPECT_FALSE(gm->canvasLoading->IsShown());
    app.advance(5);
    EXPECT_FALSE(gameSelect()->IsShown());
    EXPECT_EQ(curtainAlpha(), 1.f);

    ads->CallBackAction();
    app.step();
    EXPECT_TRUE(gameSelect()->IsShown());
    EXPECT_FALSE(gm->canvasTransition->gr->enabled());

    // The child picks a game; then the late close of the same advertisement calls back again:
    // the game select must not come back.
    title()->ActionSelectGame("GameProbeA");
    app.step();
    ads->CallBackAction();
    app.step();
    EXPECT_FALSE(gameSelect()->gr->enabled());
    EXPECT_FALSE(gameSelect()->cg->interactable());
    // The pick made above still goes through: its switch reaches its own interstitial, the second
    // call, as the double is still ready.
    EXPECT_TRUE(app.runUntil([&] { return ads->interstitialCalls == 2; }, 3));
}

TEST_F(SceneFlow, GoToGameRunsItsEndOnceWhenTheClientCallsBackTwice) {
    auto probe = [&] { return game("GameProbeA"); };
    ads->ready = true;
    title()->ActionSelectGame("GameProbeA");
    ASSERT_TRUE(app.runUntil([&] { return ads->interstitialCalls == 1; }, 3));
    ASSERT_NE(probe(), nullptr);
    EXPECT_EQ(probe()->starts, 0);  // waits for the advertisement
    app.advance(3.1);
    EXPECT_EQ(probe()->starts, 0);
    EXPECT_EQ(curtainAlpha(), 1.f);
    ads->CallBackAction();
    // No frame runs between the callback and this check, so the game is started inside the
    // callback itself.
    EXPECT_EQ(probe()->starts, 1);
    app.advance(3);
    ads->CallBackAction();  // the late close of the same advertisement
    app.step();
    EXPECT_EQ(probe()->starts, 1);
    EXPECT_EQ(app.scenesNamed("GameProbeA"), 1);
}

TEST_F(SceneFlow, ResetGameRebuildsTheSceneAndStartsTheNewController) {
    enterGame("GameProbeB");
    app.advance(2);
    // This reference turns false once the old controller is destroyed. Waiting for started() alone
    // would end at once, since the old controller already counts one start.
    engine::Ref<ProbeGame> old(game("GameProbeB"));
    gm->ResetGame("GameProbeB");
    ASSERT_TRUE(app.runUntil([&] { return !old && started("GameProbeB"); }, 1));
    EXPECT_EQ(game("GameProbeB")->starts, 1);
    EXPECT_EQ(app.scenesNamed("GameProbeB"), 1);
    EXPECT_EQ(curtainAlpha(), 0.f);  // no curtain, no advertisement
    // The one question came from enterGame; the reset added none.
    EXPECT_EQ(ads->readyAsked, 1);
}

TEST_F(SceneFlow, TappingAGameButtonTwiceSwitchesOnce) {
    title()->ActionStart();
    ASSERT_TRUE(app.runUntil([&] { return gameSelect()->IsShown(); }, 2));
    auto* button = app.find("Title", "TitleController/Canvas/CanvasGameSelect/ButtonGame0202");
    app.tap(button);
    app.tap(button);  // the same frame
    app.step();
    app.tap(button);  // and the next one
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Game0202") == 1; }, 3));
    // Gives a second switch, had one been queued by the extra taps, time to show in the counts
    // below.
    app.advance(1);
    EXPECT_EQ(ads->readyAsked, 1);
    EXPECT_EQ(app.scenesNamed("Game0202"), 1);
}

TEST_F(SceneFlow, ASceneWithoutItsControllerIsSkippedAndTheCurtainStillLifts) {
    app.world->registerScene("GameEmpty", [](engine::Scene& s) { s.createRoot("Nothing"); });
    engine::LogCapture log;
    gm->GoToGame("GameEmpty");
    // Waits for the scene itself, since there is no controller whose start could be polled.
    ASSERT_TRUE(app.runUntil([&] { return app.world->sceneByName("GameEmpty") != nullptr; }, 2));
    app.advance(1);
    EXPECT_EQ(curtainAlpha(), 0.f);
    EXPECT_FALSE(gm->canvasLoading->IsShown());
    EXPECT_TRUE(log.contains("scene 'GameEmpty' has no root object 'GameController'"));
    // The way back still works.
    gm->BackToTitle(0);
    EXPECT_TRUE(app.runUntil([&] { return gameSelect() && gameSelect()->IsShown(); }, 3));
}

TEST_F(SceneFlow, AGameThatCannotBeLoadedLeadsBackToTheGameSelect) {
    engine::LogCapture log;
    gm->GoToGame("GameMissing");
    ASSERT_TRUE(app.runUntil([&] { return gameSelect() && gameSelect()->IsShown(); }, 3));
    app.advance(0.7);
    EXPECT_EQ(curtainAlpha(), 0.f);
    // One title only: the failed load must leave neither no title nor a second one.
    EXPECT_EQ(app.scenesNamed("Title"), 1);
    EXPECT_TRUE(log.contains("game 'GameMissing' could not be loaded"));
}

TEST(SceneLookups, MatchLoadedScenesByCaseSensitivePrefixInLoadOrder) {
    AppWorld app;
    app.world->loadScene(kMainSceneName);
    registerProbe(*app.world, "GameProbeB");
    registerProbe(*app.world, "GameProbeA");
    app.world->loadScene("GameProbeB");
    app.world->loadScene("GameProbeA");
    // Both games match, and GameProbeB wins because it was loaded first; sorting by name would
    // have given GameProbeA.
    EXPECT_EQ(GameManager::GetSceneByPrefix("Game"), "GameProbeB");
    EXPECT_EQ(GameManager::GetSceneByPrefix("GameProbeA"), "GameProbeA");
    EXPECT_EQ(GameManager::GetSceneByPrefix("game"), "");
    EXPECT_TRUE(GameManager::AlreadyLoadSceneByPrefix("Ma"));
    EXPECT_FALSE(GameManager::AlreadyLoadSceneByPrefix("Title"));
}

TEST(TitleWithoutController, IsLoadedAndSkipped) {
    AppWorld app;
    // Takes the place of the usual title under the same name, so it must be registered before
    // start() loads that scene.
    app.world->registerScene("Title", [](engine::Scene& s) { s.createRoot("Sky"); });
    engine::LogCapture log;
    app.start();
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }, 1));
    app.step(2);
    EXPECT_TRUE(log.contains("scene 'Title' has no root object 'TitleController'"));
}

}  // namespace
