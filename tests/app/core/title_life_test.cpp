// The title's quiet life: it moves while a child is about, rests still after thirty seconds
// without a touch, and the next touch wakes it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/ui/QuietLife.h"
#include "app/ui/TutorialHand.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AppWorld.h"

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
    // Clouds, each screen's sun, the mascot, its blink and the start button.
    EXPECT_EQ(life->movers().size(), 7u);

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

namespace {

TEST(TutorialHand, DragsThePieceAlongThePathInALoopThenRests) {
    AppWorld app("phone", "Japanese");
    app.start();
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }));
    app.advance(1.0);
    app.manager()->GoToGame("Game0101");
    TutorialHand* hand = nullptr;
    ASSERT_TRUE(app.runUntil([&] {
        hand = app.world->sceneByName("Game0101") ? app.world->findObjectOfType<TutorialHand>()
                                                  : nullptr;
        return hand != nullptr;
    }));
    ASSERT_TRUE(hand->hand && hand->piece);
    ASSERT_TRUE(app.runUntil([&] { return hand->layer->alpha() == 1.f; }));
    // Over one loop the fingertip goes from the start to the end of the path, the piece with it.
    float nearFrom = 1e9f, nearTo = 1e9f;
    bool carried = true;
    for (int i = 0; i < static_cast<int>(TutorialHand::kLoopSeconds * 60) + 2; ++i) {
        app.step();
        const engine::Vec2 at = hand->hand->anchoredPosition();
        nearFrom = std::min(nearFrom, (at - hand->from).length());
        nearTo = std::min(nearTo, (at - hand->to).length());
        if (hand->pieceGroup->alpha() == 1.f)
            carried &= (hand->piece->anchoredPosition() - at).length() < 30;
    }
    EXPECT_LT(nearFrom, 20.f);
    EXPECT_LT(nearTo, 2.f);
    EXPECT_TRUE(carried);
    // Left alone, it rests at the start without the piece, and stays so.
    app.advance(IdleClock::kRestSeconds);
    EXPECT_TRUE(hand->resting());
    EXPECT_EQ(hand->hand->anchoredPosition(), hand->from);
    EXPECT_EQ(hand->pieceGroup->alpha(), 0.f);
    app.advance(3.0);
    EXPECT_EQ(hand->hand->anchoredPosition(), hand->from);
}

}  // namespace
