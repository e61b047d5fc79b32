// The splash of the main scene: there from the first frame, turning its mark while start-up
// waits, fading as soon as the first title is there below it (a game scene: gone at once).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/scenes/SplashBuilder.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiSplash.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

UguiSplash* splashOf(AppWorld& app, const std::string& scene) {
    auto* obj = app.find(scene, "CanvasSplash");
    return obj ? obj->getComponent<UguiSplash>() : nullptr;
}

float markAngle(UguiSplash* s) {
    return s->mark->transform().localEulerAngles().z;
}

TEST(Splash, ShowsFromTheFirstFrameAndFadesAsSoonAsTheTitleIsThere) {
    for (const char* language : {"Japanese", "English"}) {
        AppWorld app("phone", language);
        app.start();
        UguiSplash* splash = splashOf(app, kMainSceneName);
        ASSERT_NE(splash, nullptr) << language;
        EXPECT_EQ(splash->cg->alpha(), 1.f);
        EXPECT_TRUE(splash->gr->enabled());  // the title below is not touched through it
        ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }));
        // Once the title is there, the title takes the touches and the splash fades off it.
        app.step();
        ASSERT_NE(splashOf(app, kMainSceneName), nullptr);
        EXPECT_FALSE(splash->gr->enabled());
        EXPECT_TRUE(splash->leaving());
        app.advance(UguiSplash::kLeaveSeconds * 0.5);
        ASSERT_NE(splashOf(app, kMainSceneName), nullptr);
        EXPECT_LT(splash->cg->alpha(), 1.f);
        EXPECT_GT(splash->cg->alpha(), 0.f);
        app.advance(UguiSplash::kLeaveSeconds + 0.1);
        EXPECT_EQ(splashOf(app, kMainSceneName), nullptr);
        auto* title = app.find("Title", "TitleController/Canvas/CanvasTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->getComponent<UguiCanvas>()->IsShown());
    }
}

TEST(Splash, TurnsItsMarkInStepsUntilAGameSceneComes) {
    AppWorld app;
    app.world->registerScene("SplashAlone",
                             [](engine::Scene& s) { scenes::BuildSplash(s, nullptr, 105, true); });
    app.world->registerScene("GameProbe", [](engine::Scene&) {});
    app.world->loadScene("SplashAlone");
    app.step();
    UguiSplash* splash = splashOf(app, "SplashAlone");
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->mark);
    // Over two seconds the mark stands still between steps and takes each of its eight places.
    std::set<int> angles;
    int changes = 0;
    float last = markAngle(splash);
    for (int frame = 0; frame < 120; ++frame) {
        app.step();
        const float a = markAngle(splash);
        changes += a != last;
        last = a;
        angles.insert(static_cast<int>(std::lround(a)));
    }
    EXPECT_EQ(angles.size(), 8u);
    EXPECT_NEAR(changes, 2.0 / UguiSplash::kStepSeconds, 2);
    EXPECT_FALSE(splash->leaving());
    // A game scene opened at start-up takes the splash's place at once.
    app.world->loadScene("GameProbe");
    app.step(2);
    EXPECT_EQ(splashOf(app, "SplashAlone"), nullptr);
}

}  // namespace
