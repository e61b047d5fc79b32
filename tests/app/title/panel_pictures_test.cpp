// Pictures of layers nobody sees at first: painted when the layer first shows, let go when it is
// hidden again, and drawn exactly as if they had been painted with the scene.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TitleFixture.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/art/ArtPanels.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/scenes/art/PaintAhead.h"
#include "app/ui/GlowthAnimation.h"
#include "app/ui/PicturesWhileShown.h"
#include "app/ui/UguiCanvasGlowth.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

using namespace Tamsel::Quillo14;

namespace {

std::vector<engine::ui::Image*> imagesUnder(engine::GameObject* root) {
    std::vector<engine::ui::Image*> out;
    root->getComponentsInChildren(out, true);
    return out;
}

// A layer with a panel's pictures (one fitted by aspect, as the game kit's are), shown or not,
// its pictures painted with the scene or deferred.
struct ProbeRun {
    engine::Image hidden, shown;
    bool standInsWhileHidden = true;
};

ProbeRun runProbe(bool deferred) {
    AppWorld app;
    engine::GameObject* layerObj = nullptr;
    app.world->registerScene("Probe", [&](engine::Scene& scene) {
        auto* root = scene.createRoot("Canvas");
        scenes::rootCanvas(root, nullptr, 0);
        std::unique_ptr<art::DeferredPictures> scope;
        if (deferred) scope = std::make_unique<art::DeferredPictures>();
        layerObj = scenes::layer(root, "Layer");
        scenes::image(layerObj, "Frame", art::PanelFrame(900, 1000, 0x8E7CFF), {0, 0}, {900, 1000});
        scenes::image(layerObj, "Ribbon", art::PanelRibbon(560, 0x8E7CFF), {0, 370}, {560, 150});
        auto* fitted = scenes::image(layerObj, "Pill", art::PillButton(520, 170, 0x2EC4B6),
                                     {0, -300}, {700, 170});
        fitted->setPreserveAspect(true);
        scenes::image(layerObj, "Close", art::RoundButton("close", 0xFF6B6B), {360, 420},
                      {170, 170});
        auto* group = layerObj->getComponent<engine::ui::CanvasGroup>();
        group->setAlpha(0);
        if (scope) scenes::picturesWhileShown(*layerObj, *scope, group);
    });
    app.world->loadScene("Probe");
    app.step(2);
    ProbeRun run;
    for (auto* img : imagesUnder(layerObj))
        run.standInsWhileHidden &= art::DeferredPictures::isStandIn(img->sprite());
    run.hidden = app.render->captureScreen();
    layerObj->getComponent<engine::ui::CanvasGroup>()->setAlpha(1);
    app.step();
    run.shown = app.render->captureScreen();
    return run;
}

TEST(PanelPictures, PaintedWhenFirstShownTheyLookAsIfPaintedWithTheScene) {
    const ProbeRun eager = runProbe(false);
    const ProbeRun later = runProbe(true);
    EXPECT_FALSE(eager.standInsWhileHidden);
    EXPECT_TRUE(later.standInsWhileHidden);  // nothing painted while nobody sees it
    ASSERT_EQ(eager.shown.width(), later.shown.width());
    ASSERT_EQ(eager.shown.height(), later.shown.height());
    EXPECT_TRUE(eager.hidden == later.hidden);
    EXPECT_TRUE(eager.shown == later.shown);
    EXPECT_FALSE(eager.shown == eager.hidden);  // the layer did show
}

// The title's panels: nothing painted with the title's first frame; painted off the main thread
// once it is up and held while the title lives, so opening one paints nothing; let go with it.
TEST(PanelPictures, TheTitlesPanelsArePaintedAheadAndHeldWhileTheTitleLives) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    engine::GameObject* panel = t.obj("TitleController/Canvas/CanvasSettings");
    ASSERT_NE(panel, nullptr);
    auto* holder = panel->getComponent<PicturesWhileShown>();
    ASSERT_NE(holder, nullptr);
    EXPECT_GE(holder->size(), 8u);  // frames, ribbons, icons, switches, buttons
    auto images = imagesUnder(panel);
    auto standIns = [&] {
        int n = 0;
        for (auto* img : images) n += art::DeferredPictures::isStandIn(img->sprite());
        return n;
    };
    EXPECT_EQ(standIns(), static_cast<int>(holder->size()));
    auto* ahead = t.obj("TitleController")->getComponent<PicturesAhead>();
    ASSERT_NE(ahead, nullptr);
    t.app.step(2);
    ASSERT_TRUE(ahead->wait());

    std::vector<std::weak_ptr<engine::Texture>> textures;
    for (int round = 0; round < 2; ++round) {
        t.title()->ActionSettings();
        t.app.advance(1);
        ASSERT_TRUE(t.settings()->IsShown()) << round;
        EXPECT_EQ(standIns(), 0) << round;
        std::vector<std::weak_ptr<engine::Texture>> shown;
        for (auto* img : images)
            if (img->sprite()) shown.push_back(img->sprite()->texture());
        if (round == 1) {
            // The same pictures again: painted once, ahead.
            ASSERT_EQ(shown.size(), textures.size());
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(shown[i].lock(), textures[i].lock()) << i;
        }
        textures = shown;
        t.title()->ActionSettingsClose();
        t.app.advance(1);
        EXPECT_FALSE(holder->holding()) << round;
        EXPECT_EQ(standIns(), static_cast<int>(holder->size())) << round;
    }
    // Gone with the title.
    t.app.world->unloadSceneAsync("Title");
    t.app.step(3);
    ASSERT_EQ(t.app.scenesNamed("Title"), 0);
    int alive = 0;
    for (auto& w : textures) alive += !w.expired();
    EXPECT_LT(alive, static_cast<int>(textures.size()) / 2);
}

// The growth layer shows seldom and its pictures are big: only the stage that plays is painted,
// when it shows, and freed once the layer has closed.
TEST(PanelPictures, OnlyTheGrowthStageThatPlaysIsPaintedAndFreedWhenClosed) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* layer = dynamic_cast<UguiCanvasGlowth*>(t.title()->canvasGlowth.get());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GlowthAnimations.size(), 7u);
    auto painted = [&](int level) {
        int n = 0;
        for (auto* img : imagesUnder(&layer->GlowthAnimations[level - 1]->gameObject()))
            n += img->sprite() && !art::DeferredPictures::isStandIn(img->sprite());
        return n;
    };
    for (int level = 1; level <= 7; ++level) EXPECT_EQ(painted(level), 0) << level;
    layer->Show();
    layer->ShowGlowthAnimation(3);
    t.app.step();
    EXPECT_GE(painted(3), 5);
    for (int level : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(painted(level), 0) << level;
    std::vector<std::weak_ptr<engine::Texture>> textures;
    for (auto* img : imagesUnder(&layer->GlowthAnimations[2]->gameObject()))
        if (img->sprite() && !img->sprite()->texture()->empty())
            textures.push_back(img->sprite()->texture());
    layer->Hide();
    t.app.step();
    EXPECT_EQ(painted(3), 0);
    int alive = 0;
    for (auto& w : textures) alive += !w.expired();
    EXPECT_EQ(alive, 0);
}

// The game select's figure of the day's stage is painted ahead, off the main thread, so the
// select comes up painting nothing of it; back from a game it is painted with the title, behind
// the curtain, and the other stages' figures stay unpainted.
TEST(PanelPictures, TheSelectsFigureIsPaintedBeforeTheSelectShows) {
    TitleFixture t;
    ASSERT_TRUE(t.toTitle());
    auto* ahead = t.obj("TitleController")->getComponent<PicturesAhead>();
    ASSERT_NE(ahead, nullptr);
    t.app.step(2);
    ASSERT_TRUE(ahead->wait());
    auto& figures = t.title()->GameSelectGlowthes;
    ASSERT_EQ(figures.size(), 8u);
    auto* first = figures[0]->getComponent<PicturesWhileShown>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->holding());
    const size_t before = art::PaintAhead::paintedOnThisThread();
    t.title()->ActionStart();
    t.app.advance(1);
    ASSERT_TRUE(t.title()->canvasGameSelect->IsShown());
    EXPECT_TRUE(first->holding());
    EXPECT_EQ(art::PaintAhead::paintedOnThisThread() - before, 0u);

    // Back from a game: the figure is there as the title is built.
    t.app.world->unloadSceneAsync("Title");
    t.app.step(3);
    t.app.manager()->BackToTitle(5);
    ASSERT_TRUE(t.app.runUntil([&] { return t.title() != nullptr; }, 10));
    auto& again = t.title()->GameSelectGlowthes;
    ASSERT_EQ(again.size(), 8u);
    EXPECT_TRUE(again[0]->getComponent<PicturesWhileShown>()->holding());
    for (size_t stage = 1; stage < again.size(); ++stage)
        EXPECT_FALSE(again[stage]->getComponent<PicturesWhileShown>()->holding()) << stage;
}

}  // namespace
