#include <gtest/gtest.h>

#include "app/scenes/SceneKit.h"
#include "app/ui/ButtonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/AppWorld.h"

using Tamsel::Helper::Line::ButtonAnimation;
using namespace Tamsel::Quillo14;

namespace {

// The main scene (for the sound) and a canvas with one button whose press calls pushButton.
struct Press : ::testing::Test {
    AppWorld app;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* buttonObj = nullptr;
    ButtonAnimation* anim = nullptr;
    int actions = 0;

    void SetUp() override {
        // Only a root object under the Title name, so none of the real title's buttons or sounds
        // take part.
        app.world->registerScene("Title",
                                 [](engine::Scene& s) { s.createRoot("TitleController"); });
        app.start();
        app.step();
        auto* cam = app.world->createObject("UI Camera")->addComponent<engine::Camera>();
        cam->setCullingMask(0);
        canvas = app.world->createObject("Canvas");
        scenes::rootCanvas(canvas, cam, 0);
    }
    // Builds the button anew, replacing buttonObj and anim; the previous button must be destroyed
    // by the test first. setup runs last but still inside build, so its flags are in place before
    // the first frame. The action counter is not reset here.
    void make(const std::function<void(ButtonAnimation&)>& setup = {}) {
        app.world->build([&] {
            // A bare button (the scenes' own come with their feedback already).
            buttonObj = &scenes::image(canvas, "Button", nullptr, {0, 0}, {400, 200})->gameObject();
            buttonObj->getComponent<engine::ui::Image>()->setRaycastTarget(true);
            // With the button's own transition off, every change of colour seen by the tests comes
            // from the animation.
            buttonObj->addComponent<engine::ui::Button>()->setTransition(
                engine::ui::ButtonTransition::None);
            anim = buttonObj->addComponent<ButtonAnimation>();
            // The handler holds a reference that can be tested, not a bare pointer, and calls
            // nothing once the animation is gone.
            engine::Ref<ButtonAnimation> ref(anim);
            buttonObj->getComponent<engine::ui::Button>()->onClick.add([ref] {
                if (ref) ref->pushButton();
            });
            anim->callBack.add([this] { ++actions; });
            if (setup) setup(*anim);
        });
        app.step();  // first frame: the resting scale is taken
        app.audio->clearStarts();
    }
    void press() {
        app.tap(buttonObj);
        app.step();
    }
    float scaleY() const { return buttonObj->transform().localScale().y; }
    engine::Color color() const { return buttonObj->getComponent<engine::ui::Image>()->color(); }
    size_t clicks() const {
        size_t n = 0;
        for (auto& s : app.audio->starts()) n += s.clip == "button";
        return n;
    }
};

TEST_F(Press, SquashesDarkensAndActsAfterThePause) {
    make();
    press();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(actions, 0);
    app.step();
    EXPECT_LT(scaleY(), 1.f);
    EXPECT_EQ(buttonObj->transform().localScale().x, 1.f);  // only the height squashes
    app.advance(0.07);                                      // about 0.1 s after the press: deepest
    EXPECT_NEAR(scaleY(), 0.9f, 0.01f);
    EXPECT_NEAR(color().r, 0.85f, 0.01f);
    EXPECT_EQ(color().a, 1.f);
    // Adding up from the press: two frames and 0.07 s make about 0.1 s, this wait brings it to
    // 0.22 s, and the next two to 0.3 and 0.4 s. The squash is thus over well before the action
    // runs, which happens between the last two.
    app.advance(0.12);  // the squash is over
    EXPECT_EQ(scaleY(), 1.f);
    EXPECT_EQ(color().r, 1.f);
    EXPECT_EQ(actions, 0);
    app.advance(0.08);  // 0.3 s after the press
    EXPECT_EQ(actions, 0);
    app.advance(0.1);  // 0.4 s
    EXPECT_EQ(actions, 1);
    app.advance(1);
    EXPECT_EQ(actions, 1);
}

TEST_F(Press, ActionAtThePressRunsOnce) {
    make([](ButtonAnimation& a) { a.callBackOnPush = true; });
    press();
    EXPECT_EQ(actions, 1);
    app.step();
    EXPECT_LT(scaleY(), 1.f);  // the squash still plays
    // Long past the usual pause, to show that the action is not run a second time at its end.
    app.advance(1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(scaleY(), 1.f);
}

TEST_F(Press, SecondPressInsideTheGuardIsDropped) {
    struct Case {
        double gap;
        int actions;
    };
    // The guard ends somewhere between the two gaps: after 0.3 s the second press gives neither
    // action nor click, after 0.6 s it gives both.
    for (Case c : {Case{0.3, 1}, Case{0.6, 2}}) {
        actions = 0;
        make([](ButtonAnimation& a) { a.callBackOnPush = true; });
        press();
        app.advance(c.gap);
        press();
        app.advance(1);
        EXPECT_EQ(actions, c.actions) << "gap " << c.gap;
        EXPECT_EQ(clicks(), static_cast<size_t>(c.actions)) << "gap " << c.gap;
        // Removed before the next pass builds another button at the same place, where the old one
        // could take the tap.
        app.world->destroy(buttonObj);
        app.step();
    }
}

TEST_F(Press, RestingScaleIsTheAuthoredOne) {
    make();
    buttonObj->transform().setLocalScale({1.2f, 1.2f, 1});
    // make() has already run the first frame, which took the resting scale from the unscaled
    // button, so the new value has to be set by hand. The deepest point is then 1.2 * 0.9 = 1.08.
    anim->defaultScale = 1.2f;
    press();
    app.advance(0.085);
    EXPECT_NEAR(scaleY(), 1.08f, 0.01f);
    app.advance(0.5);
    // The resting scale is one number applied to all three axes, so z ends at 1.2 although it was
    // set to 1 above.
    EXPECT_EQ(buttonObj->transform().localScale(), (engine::Vec3{1.2f, 1.2f, 1.2f}));
}

TEST_F(Press, NoColourChangeAndMutedClick) {
    make([](ButtonAnimation& a) {
        a.chageColor = false;
        a.muteBtnSE = true;
    });
    buttonObj->getComponent<engine::ui::Image>()->setColor(engine::Color::rgb(250, 120, 40));
    const engine::Color before = color();
    press();
    app.advance(0.085);
    EXPECT_NEAR(scaleY(), 0.9f, 0.01f);
    EXPECT_EQ(color(), before);
    app.advance(0.5);
    EXPECT_EQ(color(), before);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(actions, 1);
}

TEST_F(Press, ClickFollowsTheSoundSwitch) {
    make();
    // Here the sound is silenced by the game-wide switch, not by the button's own flag; the action
    // must run either way.
    app.manager()->isSEOn(false);
    press();
    app.advance(0.5);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(actions, 1);
}

TEST_F(Press, ButtonDestroyedDuringTheSquashNeverActs) {
    make();
    press();
    app.advance(0.1);
    // About 0.12 s after the press, with the squash under way and the action still pending.
    // buttonObj must not be used after this line.
    app.world->destroy(buttonObj);
    app.advance(1);
    EXPECT_EQ(actions, 0);
}

TEST_F(Press, MarkerPulsesWithoutEnd) {
    engine::ui::CanvasGroup* marker = nullptr;
    make([&](ButtonAnimation& a) {
        auto* m = a.gameObject().createChild("Marker");
        marker = m->addComponent<engine::ui::CanvasGroup>();
        a.repeatFadeTransform = &engine::ui::RectTransform::of(*m);
        a.repeatFade = 1;
    });
    float lowest = 1;
    int turns = 0;
    float last = marker->alpha();
    bool falling = true;
    // A swing takes two seconds, one down and one up, so the direction turns after about 1, 2, 3
    // and 4 seconds: at least four turns. The comparisons are strict, so two equal values in a row
    // count as no turn.
    for (int i = 0; i < 60 * 5; ++i) {  // five seconds: two and a half swings
        app.step();
        const float a = marker->alpha();
        lowest = std::min(lowest, a);
        if ((falling && a > last) || (!falling && a < last)) {
            ++turns;
            falling = !falling;
        }
        last = a;
    }
    EXPECT_NEAR(lowest, 0.2f, 0.02f);
    EXPECT_GE(turns, 4);
    EXPECT_GE(marker->alpha(), 0.2f);
    EXPECT_LE(marker->alpha(), 1.f);
}

TEST_F(Press, PulseNeedsBothTheSwitchAndTheMarker) {
    engine::ui::CanvasGroup* marker = nullptr;
    make([&](ButtonAnimation& a) {
        auto* m = a.gameObject().createChild("Marker");
        marker = m->addComponent<engine::ui::CanvasGroup>();
        a.repeatFadeTransform = &engine::ui::RectTransform::of(*m);
        a.repeatFade = 0;
    });
    app.advance(1);
    EXPECT_EQ(marker->alpha(), 1.f);
    app.world->destroy(buttonObj);
    app.step();
    // The other half of the condition: pulse switched on but no marker to move. The press
    // afterwards shows that the button still works.
    make([](ButtonAnimation& a) { a.repeatFade = 1; });  // no marker: nothing to pulse
    app.advance(1);
    press();
    app.advance(0.5);
    EXPECT_EQ(actions, 1);
}

}  // namespace
