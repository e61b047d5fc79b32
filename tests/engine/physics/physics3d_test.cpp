#include <gtest/gtest.h>

#include <random>

#include "engine/core/World.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody3D.h"

using namespace engine;

namespace {

class Physics3DTest : public ::testing::Test {
protected:
    World world;
    // Has to stay declared after world: members are initialised in declaration order, and this one
    // calls into it.
    Physics3D* physics = world.addSystem<Physics3D>();

    Rigidbody3D* sphere(Vec3 pos, float radius = 0.5f, GameObject* parent = nullptr) {
        GameObject* o = world.createObject("sphere", parent);
        o->transform().setPosition(pos);
        auto* rb = o->addComponent<Rigidbody3D>();
        rb->setSphere(radius);
        return rb;
    }
    // Mass 0 is what makes the body static, so gravity and hits leave it in place. The box is
    // given by half sizes: {5, 0.5, 5} is 10 by 1 by 10.
    Rigidbody3D* wall(Vec3 centre, Vec3 halfExtents) {
        GameObject* o = world.createObject("wall");
        o->transform().setPosition(centre);
        auto* rb = o->addComponent<Rigidbody3D>();
        rb->setMass(0);
        rb->setBox(halfExtents);
        return rb;
    }
};

}  // namespace

TEST_F(Physics3DTest, SphereFallsAndRestsOnAStaticFloor) {
    Rigidbody3D* floor = wall({0, -0.5f, 8}, {5, 0.5f, 5});  // top face at y 0
    Rigidbody3D* ball = sphere({1, 5, 8});
    Transform& t = ball->transform();
    world.advance(0.5f);
    // Half a second of fall takes about 1.23 off the height, so y should be near 3.77; 0.08 covers
    // the stepping error.
    EXPECT_NEAR(t.position().y, 5 - 0.5f * 9.81f * 0.25f, 0.08f);  // free fall, in the transform
    world.advance(4.f);
    EXPECT_NEAR(t.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(t.position().x, 1, 1e-3);
    EXPECT_NEAR(t.position().z, 8, 1e-3);
    EXPECT_LT(ball->velocity().length(), 0.05f);
    EXPECT_EQ(floor->transform().position(), (Vec3{0, -0.5f, 8}));  // static stays put
    EXPECT_EQ(physics->bodyCount(), 2u);
}

TEST_F(Physics3DTest, GravityIsSettable) {
    EXPECT_EQ(physics->gravity(), (Vec3{0, -9.81f, 0}));
    physics->setGravity({2, 0, 0});
    Rigidbody3D* ball = sphere({0, 0, 0});
    world.advance(1.f);
    EXPECT_NEAR(ball->transform().position().x, 1, 0.1f);
    EXPECT_NEAR(ball->transform().position().y, 0, 1e-4);
}

TEST_F(Physics3DTest, FortySpheresStayInsideABoxOfFourWallsAndAFloor) {
    // The box-filling game's situation: a box 9 wide and 2 deep around depth 8, walls 12 high.
    const float halfW = 4.5f, halfD = 1.f, z = 8, r = 0.45f;
    // Each wall's centre sits half a thickness outside the box, so the inner faces lie at x ±4.5
    // and at z 7 and 9. The floor runs one unit past the inside and the walls start at y -0.5,
    // which closes the corners.
    wall({0, -0.5f, z}, {halfW + 1, 0.5f, halfD + 1});
    wall({-halfW - 0.5f, 6, z}, {0.5f, 6.5f, halfD + 1});
    wall({halfW + 0.5f, 6, z}, {0.5f, 6.5f, halfD + 1});
    wall({0, 6, z - halfD - 0.5f}, {halfW + 1, 6.5f, 0.5f});
    wall({0, 6, z + halfD + 0.5f}, {halfW + 1, 6.5f, 0.5f});
    GameObject* ghosts = world.createObject("ghosts");
    std::mt19937 rng(14);
    // Keeps x within ±4.05, one radius clear of the side walls, so no ball starts inside one.
    std::uniform_real_distribution<float> x(-halfW + r, halfW - r), y(1, 8), angle(0, 360);
    std::vector<Rigidbody3D*> balls;
    for (int i = 0; i < 40; ++i) {
        Rigidbody3D* b = sphere({x(rng), y(rng), z}, r, ghosts);
        const float a = angle(rng) * kDeg2Rad;
        b->addTorque(Vec3{std::cos(a), std::sin(a), 0} * 0.1f, ForceMode::Impulse);
        balls.push_back(b);
        world.advance(0.1f);  // dropped one after another, as a child drops chips
    }
    world.advance(6.f);
    const float slack = 0.02f;
    for (Rigidbody3D* b : balls) {
        const Vec3 p = b->transform().position();
        EXPECT_GE(p.x, -halfW + r - slack);
        EXPECT_LE(p.x, halfW - r + slack);
        EXPECT_GE(p.z, z - halfD + r - slack);
        EXPECT_LE(p.z, z + halfD - r + slack);
        EXPECT_GE(p.y, r - slack);
        EXPECT_LT(p.y, 6.f);  // piled, not stacked up the walls
        EXPECT_LT(b->velocity().length(), 0.1f);
    }
}

TEST_F(Physics3DTest, ImpulseTorqueMakesItTurn) {
    physics->setGravity({0, 0, 0});
    Rigidbody3D* ball = sphere({0, 0, 0});
    ball->addTorque({0, 0, 0.1f}, ForceMode::Impulse);
    const float spin = ball->angularVelocity().z;
    EXPECT_GT(spin, 0.5f);  // 0.1 over the inertia 2/5 m r² = 0.1
    world.advance(0.25f);
    const float turned = ball->transform().rotationZ();
    // Spin is in radians per second, rotationZ in degrees: 1 rad/s for 0.25 s is about 14.3
    // degrees, and the factor 0.8 accepts anything above roughly 11.5.
    EXPECT_GT(turned, 0.25f * spin / kDeg2Rad * 0.8f);
    EXPECT_NEAR(ball->rotation().eulerZ(), turned, 1e-3);
    EXPECT_NEAR(ball->transform().position().length(), 0, 1e-5);

    // A torque about x turns the body out of the plane: only the quaternion shows it.
    Rigidbody3D* tumbler = sphere({5, 0, 0});
    tumbler->addTorque({0.1f, 0, 0}, ForceMode::Impulse);
    world.advance(0.25f);
    const Quat q = tumbler->rotation();
    // A quarter radian about x gives q.x = sin(0.125), about 0.125, a little over the bound.
    EXPECT_GT(std::fabs(q.x), 0.1f);
    EXPECT_NEAR(tumbler->transform().rotationZ(), 0, 1e-3);
}

TEST_F(Physics3DTest, CallsBeforeTheBodyExistsAreKept) {
    physics->setGravity({0, 0, 0});
    Rigidbody3D* ball = nullptr;
    // The body is not simulated until build returns, so both impulses have to be held and applied
    // once it is.
    world.build([&] {
        ball = sphere({0, 0, 0});
        ball->addTorque({0, 0, 0.1f}, ForceMode::Impulse);
        ball->addForce({1, 0, 0}, ForceMode::Impulse);
        EXPECT_FALSE(ball->simulated());
    });
    ASSERT_TRUE(ball->simulated());
    EXPECT_GT(ball->angularVelocity().z, 0.5f);
    EXPECT_NEAR(ball->velocity().x, 1, 1e-4);  // unit mass
}

TEST_F(Physics3DTest, BodiesFollowActivationAndOutsideMoves) {
    Rigidbody3D* ball = sphere({0, 3, 8});
    world.advance(0.2f);
    ball->transform().setPosition({2, 10, 8});  // placed from outside: the body goes there
    world.step();
    EXPECT_NEAR(ball->position().x, 2, 1e-4);
    EXPECT_GT(ball->position().y, 9.9f);

    ball->gameObject().setActive(false);
    // Deactivation takes the body out at once, with no step in between; the destroy below is
    // checked after a step.
    EXPECT_FALSE(ball->simulated());
    EXPECT_EQ(physics->bodyCount(), 0u);
    world.advance(0.5f);
    EXPECT_GT(ball->transform().position().y, 9.9f);  // nothing moves it meanwhile
    ball->gameObject().setActive(true);
    EXPECT_EQ(physics->bodyCount(), 1u);
    world.destroy(&ball->gameObject());
    world.step();
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST(Quat, EulerZRoundTripsAndRotates) {
    // Angles stay inside ±180, where a turn about z has one value to come back to.
    for (float deg : {0.f, 30.f, -45.f, 90.f, 179.f, -120.f})
        EXPECT_NEAR(Quat::fromEulerZ(deg).eulerZ(), deg, 1e-3) << deg;
    const Vec3 v = Quat::fromEulerZ(90).rotate({1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}
