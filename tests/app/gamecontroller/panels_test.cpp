// The start of a visit, the play clock, the retry panel and the once-a-day tutorial.
#include <algorithm>
#include <chrono>
#include <vector>

#include "GameSceneFixture.h"
#include "app/scenes/art/DeferredPictures.h"
#include "engine/ui/Image.h"

using Tamsel::Quillo14::GameManager;

TEST_F(GameSceneFixture, StartPlaysGameMusicAndTheClockCountsFromTheFirstDragOnly) {
    Start("Japanese");
    TestGame* g = game();
    const double t0 = Now();
    AdvanceTo(t0 + 1);
    // The game music, asked for with its half-second delay.
    bool music = false;
    for (const auto& s : audio->starts())
        if (!s.oneShot && (s.clip == "bgm1" || s.clip == "bgm2")) music = true;
    EXPECT_TRUE(music);
    EXPECT_EQ(g->playTime, 0.f) << "no counting before the first drag";
    EXPECT_TRUE(g->buttonBack->activeSelf());

    Play(2.f);
    EXPECT_FALSE(g->buttonBack->activeSelf());
    EXPECT_TRUE(g->playStart);
    EXPECT_NEAR(g->playTime, 2.f, 1e-4);

    // A new game run (as a game's play-again does): the clock keeps the visit's time and runs on.
    g->playing = false;
    world->step(0.5f / 2);
    EXPECT_NEAR(g->playTime, 2.25f, 1e-4);
    Play(1.f);
    EXPECT_TRUE(g->playing);
    EXPECT_NEAR(g->playTime, 3.25f, 1e-4);
}

TEST_F(GameSceneFixture, RetryPanelShowsOnceUntilItHasSlidOutAgain) {
    Start("Japanese");
    TestGame* g = game();
    auto* cg = group(g->retryInfo);
    auto* rt = rect(g->retryInfo);
    EXPECT_EQ(cg->alpha(), 0.f);
    EXPECT_FALSE(cg->interactable());
    EXPECT_FALSE(cg->blocksRaycasts());

    // Painted with the scene, behind the curtain: it slides up in frames the child can touch.
    std::vector<engine::ui::Image*> images;
    g->retryInfo->getComponentsInChildren(images, true);
    ASSERT_FALSE(images.empty());
    const auto painted = [&images] {
        return std::all_of(images.begin(), images.end(), [](engine::ui::Image* img) {
            return img->sprite() &&
                   !Tamsel::Quillo14::art::DeferredPictures::isStandIn(img->sprite());
        });
    };
    EXPECT_TRUE(painted()) << "painted while it is hidden";
    std::vector<const engine::Sprite*> first;
    for (engine::ui::Image* img : images) first.push_back(img->sprite().get());

    double t0 = Now();
    g->ShowRetryInfo();
    EXPECT_EQ(cg->alpha(), 1.f);
    EXPECT_TRUE(cg->interactable());
    EXPECT_TRUE(cg->blocksRaycasts());
    EXPECT_EQ(rt->anchoredPosition().y, 0.f);
    AdvanceTo(t0 + 0.3);
    const float halfway = rt->anchoredPosition().y;
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 480.f);
    AdvanceTo(t0 + 0.6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 480.f);
    EXPECT_TRUE(painted()) << "painted while it shows";

    // Shown already: a second call neither restarts the slide nor moves the panel.
    g->ShowRetryInfo();
    world->step();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 480.f);

    // Its play-again button reaches the game.
    Tap("FitArea/RetryInfo/ButtonAgain");
    EXPECT_EQ(g->againPresses, 1);

    t0 = Now();
    g->HideRetryInfo();
    AdvanceTo(t0 + 0.15);
    EXPECT_EQ(cg->alpha(), 1.f) << "still sliding out";
    const float sliding = rt->anchoredPosition().y;
    EXPECT_GT(sliding, 0.f);
    // A show while it slides out takes the hide back: it slides up again from where it is and
    // stays (two drops in quick succession must not leave a finished play without it).
    g->ShowRetryInfo();
    EXPECT_EQ(rt->anchoredPosition().y, sliding);
    AdvanceTo(t0 + 0.3 + 2 * kFrame);
    EXPECT_EQ(cg->alpha(), 1.f);
    EXPECT_TRUE(cg->interactable());
    EXPECT_GT(rt->anchoredPosition().y, sliding);
    AdvanceTo(t0 + 0.15 + 0.6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 480.f);

    // And a hide cuts off a show still sliding in.
    g->HideRetryInfo();
    AdvanceTo(Now() + 0.3 + 2 * kFrame);
    EXPECT_EQ(cg->alpha(), 0.f);
    g->ShowRetryInfo();
    AdvanceTo(Now() + 0.2);
    g->HideRetryInfo();
    t0 = Now();
    AdvanceTo(t0 + 1.0);
    EXPECT_EQ(cg->alpha(), 0.f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0.f) << "the show's slide went on";
    EXPECT_FALSE(cg->interactable());
    // Hidden again, it keeps the pictures it was painted with for the next board.
    ASSERT_TRUE(painted());
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->sprite().get(), first[i]) << images[i]->gameObject().path();
    EXPECT_FALSE(cg->blocksRaycasts());

    // Once out, it shows again; the end button slides it out for the reward.
    g->ShowRetryInfo();
    EXPECT_EQ(cg->alpha(), 1.f);
    AdvanceTo(Now() + 0.6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 480.f);
    g->ActionEndGame();
    AdvanceTo(Now() + 0.3 + 2 * kFrame);
    EXPECT_EQ(cg->alpha(), 0.f);
    EXPECT_FALSE(cg->blocksRaycasts());
}

TEST_F(GameSceneFixture, TutorialShowsOnTheFirstVisitOfEachDay) {
    const char* key = GameManager::prefKeyTutorialGame0101;
    Start("Japanese", {.game = "Game0101", .tutorial = true});
    auto shown = [&] {
        auto* t = game()->canvasTutorial.get();
        return t && t->IsShown();
    };
    auto taking = [&] { return game()->canvasTutorial->gr->enabled(); };
    ASSERT_NE(game()->canvasTutorial.get(), nullptr);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(taking());

    // First visit of the day: shown (taking touches at once), today stored.
    game()->CheckAndShowTutorialIfNeed(key);
    EXPECT_TRUE(taking());
    AdvanceTo(Now() + 0.6 + 2 * kFrame);
    EXPECT_TRUE(shown());
    EXPECT_EQ(engine::PrefsStore::shared().getString(key), "2024-05-10");

    // OK: a button sound, touches stop at once, faded out after 0.6 s.
    audio->clearStarts();
    Tap("CanvasTutorial/ButtonOk");
    const std::vector<std::string> effects = Effects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "button"), 1);
    EXPECT_FALSE(taking());
    AdvanceTo(Now() + 0.6 + 2 * kFrame);
    EXPECT_EQ(game()->canvasTutorial->cg->alpha(), 0.f);

    // Second visit, same day: not shown.
    LoadGame();
    game()->CheckAndShowTutorialIfNeed(key);
    AdvanceTo(Now() + 1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(taking());
    EXPECT_EQ(game()->canvasTutorial->cg->alpha(), 0.f);

    // The next day: shown again, the new day stored (and saved: a fresh store reads it).
    world->wallClock().moveBy(std::chrono::hours(24));
    LoadGame();
    game()->CheckAndShowTutorialIfNeed(key);
    AdvanceTo(Now() + 0.6 + 2 * kFrame);
    EXPECT_TRUE(shown());
    EXPECT_EQ(engine::PrefsStore(dataDir / "prefs.json").getString(key), "2024-05-11");
}
