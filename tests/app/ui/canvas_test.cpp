#include <gtest/gtest.h>

#include "app/scenes/SceneKit.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiCanvasLoading.h"
#include "app/ui/UguiCanvasTitle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

// A bare world with a UI camera and one canvas holding a full-screen layer with a button.
struct Layers : ::testing::Test {
    AppWorld app;
    engine::GameObject* canvas = nullptr;
    int clicks = 0;

    void SetUp() override {
        auto* cam = app.world->createObject("UI Camera")->addComponent<engine::Camera>();
        cam->setCullingMask(0);
        canvas = app.world->createObject("Canvas");
        scenes::rootCanvas(canvas, cam, 0);
    }
    // The flag is set after the component is added and still counts, because the creation hook
    // that reads it runs only when the build block ends. Setting it after build would be too late.
    template <class T = UguiCanvas>
    T* makeLayer(const std::string& name, bool hideOnAwake) {
        T* layer = nullptr;
        app.world->build([&] {
            auto* obj = scenes::layer(canvas, name);
            scenes::button(obj, "Button", nullptr, {0, 0}, {400, 400}, [this] { ++clicks; });
            layer = obj->addComponent<T>();
            layer->hideOnAwake = hideOnAwake;
        });
        return layer;
    }
    void tapButton(UguiCanvas* layer) {
        app.tap(layer->gameObject().find("Button"));
        app.step();
    }
};

TEST_F(Layers, HideOnAwakeFixesTheFirstState) {
    auto* hidden = makeLayer("Hidden", true);
    EXPECT_EQ(hidden->cg->alpha(), 0.f);
    EXPECT_FALSE(hidden->cg->interactable());
    EXPECT_FALSE(hidden->gr->enabled());
    EXPECT_TRUE(hidden->cg->blocksRaycasts());  // never changed by the layer
    tapButton(hidden);
    EXPECT_EQ(clicks, 0);

    // Lies on the same canvas as the hidden layer, its button at the same place. The shared
    // counter going from 0 to 1 shows that only the visible one reacted.
    auto* shown = makeLayer("Shown", false);
    EXPECT_TRUE(shown->IsShown());
    tapButton(shown);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Layers, HideWithAnimationCutsInputAtOnceAndCallsBackAtTheEnd) {
    auto* layer = makeLayer("Layer", false);
    int done = 0;
    // Starts at a value no alpha can have, so a callback that never ran cannot pass for one that
    // saw 0.
    float alphaAtDone = -1;
    layer->HideWithAnimation(0, [&] {
        ++done;
        alphaAtDone = layer->cg->alpha();
    });
    EXPECT_FALSE(layer->gr->enabled());
    EXPECT_FALSE(layer->cg->interactable());
    tapButton(layer);
    EXPECT_EQ(clicks, 0);
    // With the frame run by the tap, this is about 0.52 s into the fade and the next check about
    // 0.67 s; the end lies between them. The callback must not come before it.
    app.advance(0.5);
    EXPECT_EQ(done, 0);
    EXPECT_GT(layer->cg->alpha(), 0.f);
    app.advance(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(alphaAtDone, 0.f);
    app.advance(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Layers, ShowWithAnimationTakesInputWhileFadingAndNeedsNoHandler) {
    auto* layer = makeLayer("Layer", true);
    // Passing no handler is allowed; the fade runs to its end without calling anything.
    layer->ShowWithAnimation(0, nullptr);
    EXPECT_TRUE(layer->gr->enabled());
    EXPECT_TRUE(layer->cg->interactable());
    app.advance(0.2);
    EXPECT_GT(layer->cg->alpha(), 0.f);
    EXPECT_LT(layer->cg->alpha(), 1.f);
    tapButton(layer);
    EXPECT_EQ(clicks, 1);
    app.advance(0.5);
    EXPECT_TRUE(layer->IsShown());
}

TEST_F(Layers, AFadeWaitsForItsDelayAndTakesItsStartThen) {
    auto* layer = makeLayer("Layer", false);
    bool done = false;
    layer->HideWithAnimation(0.5f, [&] { done = true; });
    // Still inside the half second of delay, so the alpha has not moved. The next check comes at
    // 1.15 s, time enough for the delay and the whole fade.
    app.advance(0.45);
    EXPECT_EQ(layer->cg->alpha(), 1.f);
    app.advance(0.7);
    EXPECT_TRUE(done);
    EXPECT_EQ(layer->cg->alpha(), 0.f);
}

TEST_F(Layers, TitleLayerSwitchesItsAlbumButton) {
    auto* title = makeLayer<UguiCanvasTitle>("Title", true);
    auto* album = title->gameObject().find("Button");
    // The layer's ordinary test button plays the part of the album button.
    title->highlightButton = album;
    title->SetHighlightButton(false);
    EXPECT_FALSE(album->activeSelf());
    title->SetHighlightButton(true);
    EXPECT_TRUE(album->activeSelf());
    title->highlightButton.reset();
    title->SetHighlightButton(false);  // none set: nothing happens
}

// The loading layer with its eight words, shown when the test says.
struct Loading : Layers {
    UguiCanvasLoading* loading = nullptr;
    void SetUp() override {
        // The base comes first, because the loading layer is put on the canvas it creates.
        Layers::SetUp();
        app.world->build([&] {
            auto* obj = scenes::layer(canvas, "Loading");
            loading = obj->addComponent<UguiCanvasLoading>();
            loading->hideOnAwake = true;
            for (int i = 0; i < 8; ++i) {
                auto* w = scenes::image(obj, "Word" + std::to_string(i), nullptr, {i * 100.f, 0},
                                        {80, 80});
                loading->Words.emplace_back(&w->rectTransform());
            }
        });
        app.step();  // first frame: the wave is built
    }
    float y(int k) const { return loading->Words[k]->anchoredPosition().y; }
    // Counts the words off the ground; the 0.5 threshold ignores a word that is only just leaving
    // or landing.
    int raised() const {
        int n = 0;
        for (int k = 0; k < 8; ++k) n += y(k) > 0.5f;
        return n;
    }
};

TEST_F(Loading, WordsHopOneAfterAnotherAndTheWaveRestarts) {
    EXPECT_FALSE(loading->seq.playing());
    app.advance(0.5);
    EXPECT_EQ(raised(), 0);  // built, not started
    loading->Show();
    // Word k leaves at 0.13 * k seconds, is at its top 0.15 s later and lands after 0.3 s. Word 1
    // is therefore at its top at 0.28 s and word 7 at 0.91 + 0.15 = 1.06 s. Word 7 lands at 1.21
    // s, which is the length of a cycle. Each wait below is the target time less the time already
    // passed.
    app.advance(0.15);  // the first word at its top, the second just leaving
    EXPECT_NEAR(y(0), 15.f, 2.f);
    EXPECT_LT(y(1), 3.f);
    app.advance(0.13);
    EXPECT_NEAR(y(1), 15.f, 2.f);
    EXPECT_LT(y(0), 3.f);
    app.advance(0.91 + 0.15 - 0.28);  // the last word at its top
    EXPECT_NEAR(y(7), 15.f, 2.f);
    EXPECT_LT(y(6), 3.f);
    EXPECT_EQ(y(0), 0.f);
    app.advance(1.21 + 0.1 - 1.06);  // the second cycle: the first word rises again
    EXPECT_GT(y(0), 5.f);
    EXPECT_EQ(raised(), 1);
}

TEST_F(Loading, ShowingAgainStartsFromTheFirstWord) {
    loading->Show();
    app.advance(0.52 + 0.15);  // mid-cycle: word 4 is up
    EXPECT_NEAR(y(4), 15.f, 2.f);
    loading->Hide();
    app.advance(0.3);
    EXPECT_NEAR(y(4), 15.f, 2.f);  // paused where it was
    loading->Show();
    // Checked before any frame runs: Show() itself puts the words down, so word 4 does not hang in
    // the air while the wave starts over.
    EXPECT_EQ(raised(), 0);
    app.advance(0.1);
    EXPECT_GT(y(0), 5.f);
    EXPECT_EQ(raised(), 1);
}

TEST_F(Loading, TheWaveEndsAfterAThousandCycles) {
    // Without the higher limit a step of one second would be cut short and the count below would
    // not add up. A thousand cycles of 1.21 s last 1210 s: after 1209 steps the wave still plays,
    // after 1212 it is over.
    app.world->mutableTime().maximumDeltaTime = 1.f;
    loading->Show();
    for (int i = 0; i < 1209; ++i) app.world->step(1.f);
    EXPECT_TRUE(loading->seq.playing());
    for (int i = 0; i < 3; ++i) app.world->step(1.f);
    EXPECT_FALSE(loading->seq.active());
    EXPECT_EQ(raised(), 0);
}

// Uses the plain fixture on purpose: Loading's SetUp runs a first frame, and here Hide() and
// Show() have to come before it.
TEST_F(Layers, LoadingShownBeforeItsFirstFrameOnlyChangesItsState) {
    UguiCanvasLoading* loading = nullptr;
    app.world->build([&] {
        auto* obj = scenes::layer(canvas, "Loading");
        loading = obj->addComponent<UguiCanvasLoading>();
        loading->hideOnAwake = false;  // Show() runs in the creation hook, before the wave exists
    });
    EXPECT_TRUE(loading->IsShown());
    loading->Hide();
    loading->Show();
    EXPECT_TRUE(loading->IsShown());
}

}  // namespace
