// The title's quiet life: it moves while a child is about, rests still after thirty seconds
// without a touch, and the next touch wakes it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AppWorld.h"
#include "app/ui/QuietLife.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace Tamsel::Quillo14;

namespace {

struct Pose {
    std::vector<float> values;
    bool operator==(const Pose&) const = default;
};

Pose poseOf(const QuietLife& life) {
    Pose p;
    for (const auto& m : life.movers()) {
        p.values.push_back(m.rect->anchoredPosition().x);
        p.values.push_back(m.rect->anchoredPosition().y);
        p.values.push_back(m.rect->transform().localScale().x);
        p.values.push_back(m.graphic && m.graphic->enabled() ? 1.f : 0.f);
    }
    return p;
}

Pose restPoseOf(const QuietLife& life) {
    Pose p;
    for (const auto& m : life.movers()) {
        p.values.push_back(m.restPos.x);
        p.values.push_back(m.restPos.y);
        p.values.push_back(1.f);
        p.values.push_back(0.f);
    }
    return p;
}

TEST(TitleLife, MovesThenRestsAfterThirtySecondsUntilATouch) {
    AppWorld app("tablet", "English");
    app.start();
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }));
    auto* canvas = app.find("Title", "TitleController/Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* life = canvas->getComponent<QuietLife>();
    ASSERT_NE(life, nullptr);
    // Clouds, sun, mascot, its blink and the start button.
    EXPECT_EQ(life->movers().size(), 6u);

    // Moving: poses a second apart differ, and the mascot blinks now and then.
    app.advance(1.0);
    std::set<std::vector<float>> seen;
    bool blinked = false;
    for (int i = 0; i < 8; ++i) {
        app.advance(0.5);
        Pose p = poseOf(*life);
        seen.insert(p.values);
        for (const auto& m : life->movers()) blinked |= m.graphic && m.graphic->enabled();
        for (int k = 0; k < 30 && !blinked; ++k) {
            app.step();
            for (const auto& m : life->movers()) blinked |= m.graphic && m.graphic->enabled();
        }
    }
    EXPECT_GE(seen.size(), 6u);
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(life->resting());

    // Thirty seconds without a touch: back to the resting pose, and nothing moves any more.
    app.advance(IdleClock::kRestSeconds);
    EXPECT_TRUE(life->resting());
    const Pose still = poseOf(*life);
    EXPECT_EQ(still, restPoseOf(*life));
    app.advance(10.0);
    EXPECT_EQ(poseOf(*life), still);

    // A touch anywhere wakes it.
    app.events->down(0, {5, 5}, engine::PointerButton::Touch);
    app.events->up(0, {5, 5});
    app.step();
    EXPECT_FALSE(life->resting());
    app.advance(0.7);
    EXPECT_NE(poseOf(*life), still);
}

}  // namespace
