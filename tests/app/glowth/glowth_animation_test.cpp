#include <gtest/gtest.h>

#include <cmath>

#include "../title/TitleFixture.h"
#include "app/core/GameManager.h"
#include "app/core/SoundManager.h"
#include "app/ui/GlowthAnimation.h"
#include "app/ui/UguiCanvasGlowth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

using namespace Tamsel::Quillo14;

namespace {

// Gives null when the title's growth canvas is of another kind. The layer belongs to the title, so
// fetch it again after a return to the title.
UguiCanvasGlowth* layerOf(TitleFixture& t) {
    return dynamic_cast<UguiCanvasGlowth*>(t.title()->canvasGlowth.get());
}

// Plays one level's scene on the title's growth layer and records when it ended and closed.
struct Played {
    // Both times stay at -1 until their event is seen, so an event that never comes fails the
    // comparison with the expected time.
    double completedAt = -1;  // from the call of Animation
    double closedAt = -1;     // from ShowGlowthAnimation
    int closes = 0;
    double maxProductError = 0;
};

Played play(TitleFixture& t, int level) {
    Played out;
    auto* layer = layerOf(t);
    auto anim = layer->GlowthAnimations[static_cast<size_t>(level) - 1];
    auto& world = *t.app.world;
    const double t0 = world.time().time;
    // Only the first closing sets the time while every closing is counted, so a second one shows
    // up in closes without shifting closedAt.
    layer->OnClose.add([&] {
        ++out.closes;
        if (out.closedAt < 0) out.closedAt = world.time().time - t0;
    });
    layer->Show();
    layer->ShowGlowthAnimation(level);
    // Ten seconds outlast the longest case, level 7, which closes at 5.3 + 2 + 0.6 = 7.9 s, and
    // leave about 2 s in which a wrong second closing would be counted. The recorded times come
    // from the world's clock, not from s.
    for (double s = 0; s < 10; s += 1.0 / 60) {
        world.step();
        if (anim->mask && anim->inner) {
            // The content sits inside the scaled window, so its own scale must be the inverse: a
            // window at 0.5 needs content at 2, product 1.
            const float product =
                anim->mask->transform().localScale().x * anim->inner->transform().localScale().x;
            out.maxProductError = std::max(out.maxProductError, std::fabs(product - 1.0));
        }
        // The fade of the layer begins 2 s after the scene completes.
        if (out.completedAt < 0 && layer->cg->alpha() < 1)
            out.completedAt = world.time().time - t0 - UguiCanvasGlowth::kHideDelay;
    }
    return out;
}

// A fresh fixture for each case keeps the closings and sound starts of one level out of the next.
TEST(GrowthAnimation, EachLevelEndsWhenItsLastPartDoesAndTheLayerClosesOnce) {
    struct Case {
        int level;
        double completes;  // s after the call
        const char* swapSound;
    };
    for (auto c : {Case{1, 3.5, "glowth2"}, Case{4, 3.5, "glowth2"}, Case{5, 5.0, "glowth2"},
                   Case{7, 5.3, "glowth3"}}) {
        SCOPED_TRACE(c.level);
        TitleFixture t;
        ASSERT_TRUE(t.toTitle());
        // Drops the sounds started on the way to the title, so the counts below belong to the
        // scene alone.
        t.app.audio->clearStarts();
        const double start = t.app.world->time().realtimeSinceStartup;
        Played p = play(t, c.level);
        // The fade begins a frame after alpha last read 1: within two frames of the Part's time.
        EXPECT_NEAR(p.completedAt, c.completes, 0.05);
        // Level 1, for example, completes at 3.5 s, waits 2 s, fades for 0.6 s and closes at 6.1
        // s.
        EXPECT_NEAR(p.closedAt, c.completes + 2 + 0.6, 0.05);
        EXPECT_EQ(p.closes, 1);
        EXPECT_LT(p.maxProductError, 1e-5) << "the window's content keeps its size";
        auto opening = t.starts("glowth1");
        ASSERT_EQ(opening.size(), 1u);
        EXPECT_NEAR(opening[0].time - start, 1.0, 0.05);
        auto swap = t.starts(c.swapSound);
        ASSERT_EQ(swap.size(), 1u);
        EXPECT_NEAR(swap[0].time - start, 3.4, 0.05);
        // Level 7 swaps with glowth3 and the other levels with glowth2, so the sound not chosen
        // must stay silent.
        EXPECT_TRUE(t.starts(c.level == 7 ? "glowth2" : "glowth3").empty());
        EXPECT_EQ(layerOf(t)->cg->alpha(), 0.f);
        // Closing fades the layer but leaves the scene's object active, so a replay has to switch
        // it off first.
        EXPECT_TRUE(layerOf(t)
                        ->GlowthAnimations[static_cast<size_t>(c.level) - 1]
                        ->gameObject()
                        .activeSelf());
    }
}

TEST(GrowthAnimation, TheSceneSwapsToTheGrownFigureWithItsPartsInPlace) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* layer = layerOf(t);
    auto* anim = layer->GlowthAnimations[4].get();
    auto& wings = engine::ui::RectTransform::of(*anim->inner->gameObject().find("After/d2"));
    // Read before the scene starts, since the scene moves the wings and must bring them back to
    // this height.
    const float restY = wings.anchoredPosition().y;
    layer->Show();
    layer->ShowGlowthAnimation(5);
    auto* inner = &anim->inner->gameObject();
    auto alpha = [&](const char* path) {
        return inner->find(path)->getComponent<engine::ui::CanvasGroup>()->alpha();
    };
    auto scale = [&](const char* path) { return inner->find(path)->transform().localScale().x; };
    t.app.step();
    EXPECT_FALSE(anim->mask->gameObject().activeSelf()) << "the window is shut at first";
    EXPECT_EQ(alpha("Before"), 1.f);
    EXPECT_EQ(alpha("After"), 0.f);
    EXPECT_FLOAT_EQ(scale("Before"), 1.5f);
    // Just past 1 s, when the opening sound is due as well.
    t.app.advance(1.1);
    EXPECT_TRUE(anim->mask->gameObject().activeSelf());
    t.app.advance(1.5);  // 2.6 s: swollen, not swapped
    // 1.5 is the resting scale of the old figure and 1.15 its swelling, so about 1.725.
    EXPECT_NEAR(scale("Before"), 1.5f * 1.15f, 1e-4);
    EXPECT_FLOAT_EQ(anim->scale, 1.f);
    // The figures change places between 2.6 s and 3.3 s, shortly before the swap sound at 3.4 s.
    t.app.advance(0.7);  // 3.3 s
    EXPECT_EQ(alpha("Before"), 0.f);
    EXPECT_EQ(alpha("After"), 1.f);
    EXPECT_GT(scale("After/c"), 0.7f);
    EXPECT_LT(alpha("After/d2"), 0.01f) << "the wings come later";
    t.app.advance(1.0);  // 4.3 s
    EXPECT_FLOAT_EQ(scale("After/c"), 1.f);
    EXPECT_FLOAT_EQ(scale("After/d"), 1.f);
    // Level 5 completes at 5.0 s and its layer starts to fade only at 7.0 s, so the finished scene
    // is still in full view here.
    t.app.advance(1.0);  // 5.3 s
    EXPECT_FLOAT_EQ(alpha("After/d2"), 1.f);
    EXPECT_NEAR(wings.anchoredPosition().y, restY, 1e-3) << "risen back to its place";

    // Shown again, the scene starts from its reset state.
    layer->GlowthAnimations[4]->gameObject().setActive(false);
    layer->ShowGlowthAnimation(5);
    t.app.step();
    EXPECT_EQ(alpha("Before"), 1.f);
    EXPECT_EQ(alpha("After"), 0.f);
    EXPECT_FLOAT_EQ(anim->scale, GlowthAnimation::kStartScale);
}

TEST(GrowthAnimation, ALevelWithoutItsSceneStillClosesTheLayer) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* layer = layerOf(t);
    int closes = 0;
    // Added once, outside the loop: one listener hears three closings, whereas one added per round
    // would count 1 + 2 + 3 = 6.
    layer->OnClose.add([&] { ++closes; });
    for (int bad : {0, 8, -3}) {
        layer->Show();
        layer->ShowGlowthAnimation(bad);
        t.app.advance(3);
    }
    EXPECT_EQ(closes, 3);
}

// 70 s passes the first threshold of 60 s, so this return reaches stage 1 and plays the first
// scene.
TEST(GrowthAnimation, AReturnThatGrowsHoldsTheMusicAndTheReviewUntilTheLayerCloses) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* gm = t.app.manager();
    const int visits = engine::PrefsStore::shared().getInt(TitleController::prefKeyHowManyGames);
    gm->BackToTitle(70);
    ASSERT_TRUE(
        t.app.runUntil([&] { return t.title() && t.title()->canvasGameSelect->IsShown(); }, 10));
    auto* layer = layerOf(t);
    ASSERT_TRUE(layer->IsShown());
    EXPECT_TRUE(layer->GlowthAnimations[0]->gameObject().activeSelf());
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyGlowthLevel), 1);
    t.app.advance(1);
    engine::AudioSource& music = *gm->soundManager->bgmAudioSource();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(engine::PrefsStore::shared().getInt(TitleController::prefKeyHowManyGames), visits)
        << "the review waits";
    // The game select shows the new stage behind the layer.
    EXPECT_TRUE(t.title()->GameSelectGlowthes[1]->activeSelf());
    // About 7 s after the return, past the 6.1 s at which the level 1 layer closes.
    t.app.advance(6);
    EXPECT_EQ(layer->cg->alpha(), 0.f);
    EXPECT_FALSE(layer->gr->enabled());
    EXPECT_EQ(engine::PrefsStore::shared().getInt(TitleController::prefKeyHowManyGames),
              visits + 1);
    EXPECT_TRUE(music.isPlaying());

    // The next return without a step: music and review at once, no layer.
    gm->BackToTitle(10);
    // Waits on the counter because the old title already shows its game select. The total is now
    // 70 + 10 = 80 s, short of the 135 s for stage 2.
    ASSERT_TRUE(t.app.runUntil(
        [&] {
            return engine::PrefsStore::shared().getInt(TitleController::prefKeyHowManyGames) ==
                   visits + 2;
        },
        10));
    EXPECT_TRUE(t.title()->canvasGameSelect->IsShown());
    EXPECT_FALSE(layerOf(t)->IsShown());
    EXPECT_EQ(engine::PrefsStore::shared().getInt(GameManager::prefKeyGlowthLevel), 1);
}

}  // namespace

namespace {

TEST(GrowthAnimation, TheBackKeyWaitsWhileTheGrowthIsShown) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    t.app.manager()->BackToTitle(70);
    ASSERT_TRUE(
        t.app.runUntil([&] { return t.title() && t.title()->canvasGameSelect->IsShown(); }, 10));
    auto* title = t.title();
    auto* layer = layerOf(t);
    ASSERT_TRUE(layer->IsShown());
    // Pressed at once, mid-scene and during the fade: the child still sees the character grow
    // over the game select, and the growth ends as it would have.
    int closes = 0;
    layer->OnClose.add([&] { ++closes; });
    for (double wait : {0.1, 3.0, 2.6}) {
        t.app.advance(wait);
        t.back();
        EXPECT_EQ(title->screen(), TitleFixture::Screen::GameSelect) << wait;
        EXPECT_TRUE(title->canvasGameSelect->IsShown()) << "not fading out " << wait;
    }
    EXPECT_GT(layer->cg->alpha(), 0.f);
    ASSERT_TRUE(t.app.runUntil([&] { return closes == 1; }, 5));
    t.app.advance(1);
    EXPECT_TRUE(title->canvasGameSelect->IsShown());
    EXPECT_EQ(title->screen(), TitleFixture::Screen::GameSelect);
    // Once it has closed, back leaves the game select as usual.
    t.back();
    ASSERT_TRUE(t.app.runUntil([&] { return title->canvasTitle->IsShown(); }, 2));
}

}  // namespace
