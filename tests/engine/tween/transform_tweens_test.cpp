/*
 * Runs move, scale, rotate and punch tweens on real transforms in a World that is stepped by hand,
 * then reads the transforms back part way and at the end. One test destroys the target in
 * mid-tween, and the last one skips the world and calls the punch curve directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(TransformTweens, MoveScaleAndRotate) {
    World w;
    GameObject* parent = w.createObject("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    GameObject* child = parent->createChild("child");
    Transform& t = child->transform();

    // The child starts at world (10, 0, 0), so half way to (12, 4, 0) is world (11, 2, 0) but
    // local (1, 2, 0). Mixing up the two spaces would fail one of these checks.
    TransformTweens::move(t, {12, 4, 0}, 1).setEase(Ease::Linear);  // world
    TransformTweens::scale(t, 3.f, 1).setEase(Ease::Linear);        // uniform
    TransformTweens::rotate(t, 90, 1).setEase(Ease::Linear);
    GameObject* other = w.createObject("other");
    TransformTweens::localMove(other->transform(), {1, 1, 0}, 1)
        .setRelative()
        .setEase(Ease::Linear);
    TransformTweens::scaleY(other->transform(), 0.5f, 1).setEase(Ease::Linear);
    advanceBy(w, 0.5);
    expectNear(t.position(), {11, 2, 0});
    expectNear(t.localPosition(), {1, 2, 0});
    expectNear(t.localScale(), {2, 2, 2});
    EXPECT_NEAR(t.rotationZ(), 45, 1e-4f);
    expectNear(other->transform().localPosition(), {0.5f, 0.5f, 0});
    expectNear(other->transform().localScale(), {1, 0.75f, 1});
    advanceBy(w, 0.5);
    EXPECT_EQ(t.position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(TweenManager::of(w).count(), 0u);
}

TEST(TransformTweens, DieWithTheirObject) {
    World w;
    GameObject* obj = w.createObject("piece");
    Tween m = TransformTweens::moveX(obj->transform(), 5, 1);
    Tween p = TransformTweens::punchRotation(obj->transform(), {0, 0, 20}, 1);
    w.step(0.25f);
    // Only 0.25 s of 1 s has run, and 0.75 s by the last step, so neither tween can have ended by
    // finishing.
    w.destroy(obj);
    w.step(0.25f);  // freed at the end of this frame
    w.step(0.25f);  // a setter call now would write freed memory
    EXPECT_FALSE(m.active());
    EXPECT_FALSE(p.active());
}

TEST(TransformTweens, PunchRotationSwingsAndEndsExactlyAtRest) {
    struct Row {
        int vibrato;
        float elasticity;
    };
    for (Row row : {Row{10, 1.f}, Row{10, 0.5f}, Row{4, 0.f}}) {
        SCOPED_TRACE(row.vibrato * 10 + row.elasticity);
        World w;
        GameObject* obj = w.createObject("selector");
        // A resting angle other than 0 shows that the punch returns to where it began.
        const Vec3 rest{0, 0, 7};
        obj->transform().setLocalEulerAngles(rest);
        Tween t = TransformTweens::punchRotation(obj->transform(), {0, 0, 20}, 1, row.vibrato,
                                                 row.elasticity);
        std::vector<float> offsets;  // z offset from rest, every 1/200 s
        while (t.active()) {
            w.step(1.f / 200);
            offsets.push_back(obj->transform().localEulerAngles().z - rest.z);
        }
        EXPECT_EQ(obj->transform().localEulerAngles(), rest);  // exactly at rest

        // Swings: sign changes between forward and back lobes (none back without elasticity).
        int changes = 0;
        float last = 0;
        for (float o : offsets) {
            // Samples near zero have no meaningful sign at a swing's edge. With elasticity 0 the
            // back swings are flat and drop out here, which gives 0 changes.
            if (std::abs(o) < 1e-3f) continue;
            if (last != 0 && (o > 0) != (last > 0)) ++changes;
            last = o;
        }
        EXPECT_EQ(changes, row.elasticity > 0 ? row.vibrato - 1 : 0);

        // At the middle of swing k the reach is the linearly falling envelope, scaled by the
        // elasticity on back swings.
        for (int k = 0; k < row.vibrato; ++k) {
            const double r = (k + 0.5) / row.vibrato;
            // offsets[i] is taken after i + 1 steps, hence the - 1. With vibrato 10 and elasticity
            // 0.5, swing 1 has its middle at r = 0.15, index 29, and reaches 20 * 0.85 * -0.5 =
            // -8.5.
            const size_t i = static_cast<size_t>(std::lround(r * 200)) - 1;
            ASSERT_LT(i, offsets.size());
            const float reach =
                20.f * static_cast<float>(1 - r) * (k % 2 == 0 ? 1 : -row.elasticity);
            EXPECT_NEAR(offsets[i], reach, 0.02f) << "swing " << k;
        }
    }
}

TEST(TransformTweens, PunchShapeIsZeroAtBothEnds) {
    EXPECT_EQ(detail::PunchTween::shape(0, 10, 1), 0.f);
    EXPECT_EQ(detail::PunchTween::shape(1, 10, 1), 0.f);
    // With vibrato 10 the middle of swing 0 is at 0.05, where the envelope is 0.95. The first back
    // swing peaks near 0.15, at about -0.85.
    EXPECT_GT(detail::PunchTween::shape(0.05f, 10, 1), 0.9f);
    EXPECT_LT(detail::PunchTween::shape(0.15f, 10, 1), -0.8f);
}
