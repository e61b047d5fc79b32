#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    World world;
    // The system is created from the world in a member initialiser, so world has to be declared
    // first.
    Physics2D* physics = world.addSystem<Physics2D>();

    template <class C>
    C* make(const std::string& name, Vec3 pos, float rotation = 0) {
        GameObject* o = world.createObject(name);
        // The pose is set before the component is added, so the collider starts in its final
        // place.
        o->transform().setPosition(pos);
        o->transform().setRotationZ(rotation);
        return o->addComponent<C>();
    }
    BoxCollider2D* box(const std::string& name, Vec3 pos, Vec2 size, float rotation = 0) {
        auto* b = make<BoxCollider2D>(name, pos, rotation);
        b->setSize(size);
        return b;
    }
    // Returns names in the order the query reports the colliders. The tests compare whole lists,
    // so that order is checked along with the contents.
    std::vector<std::string> hits(Vec2 p) {
        std::vector<std::string> names;
        for (Collider2D* c : physics->overlapPoint(p)) names.push_back(c->gameObject().name());
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// The box covers x 0 to 2 and y 0.5 to 1.5, and its edges and corners count as hits. Turned by 90
// degrees, the second box covers x 9.5 to 10.5 and y -1 to 1. The circle's radius of 0.5 doubles
// to 1 through the scale of 2, so it reaches from -11 to -9.
TEST_F(Physics2DTest, PointQueryEdgesOfShapes) {
    box("box", {1, 1}, {2, 1});
    box("turned", {10, 0}, {2, 1}, 90);  // 1 wide, 2 tall once turned
    auto* circle = make<CircleCollider2D>("circle", {-10, 0});
    circle->setRadius(0.5f);
    circle->gameObject().transform().setLocalScale({2, 1, 1});  // radius takes the larger factor
    auto* l = make<PolygonCollider2D>("ell", {20, 0});
    // An L: the square (1..2, 1..2) is the notch.
    l->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

    struct Case {
        Vec2 p;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {{1, 1}, true, "box centre"},
        {{0, 1}, true, "box left edge"},
        {{2, 1.5f}, true, "box top-right corner"},
        {{2.001f, 1}, false, "just right of the box"},
        {{1, 0.499f}, false, "just below the box"},
        {{10, 0.99f}, true, "turned box, along its long side"},
        {{10.6f, 0}, false, "turned box, beyond its short side"},
        {{-10.99f, 0}, true, "scaled circle, inside"},
        {{-11.01f, 0}, false, "scaled circle, outside"},
        {{20.5f, 1.5f}, true, "L, upper arm"},
        {{21.5f, 0.5f}, true, "L, lower arm"},
        {{21.5f, 1.5f}, false, "L, the notch"},
    };
    for (const Case& c : cases) EXPECT_EQ(!hits(c.p).empty(), c.hit) << c.what;
}

// Disabling a collider or deactivating its object removes it from the query at once, with no step
// between. Switched on again, a comes back in its old place ahead of b, not at the end of the
// list.
TEST_F(Physics2DTest, PointQueryHonoursEnabledActiveAndDestroyed) {
    auto* a = box("a", {0, 0}, {2, 2});
    auto* b = box("b", {0.5f, 0}, {2, 2});
    auto* trigger = box("trigger", {0, 0.5f}, {2, 2});
    trigger->setTrigger(true);  // pointer picking sees triggers too
    EXPECT_EQ(hits({0.2f, 0.2f}), (Names{"a", "b", "trigger"}));

    b->setEnabled(false);
    EXPECT_EQ(hits({0.2f, 0.2f}), (Names{"a", "trigger"}));
    EXPECT_FALSE(b->overlapPoint({0.2f, 0.2f}));
    b->setEnabled(true);
    a->gameObject().setActive(false);
    EXPECT_EQ(hits({0.2f, 0.2f}), (Names{"b", "trigger"}));
    EXPECT_FALSE(a->overlapPoint({0.2f, 0.2f}));
    a->gameObject().setActive(true);
    EXPECT_EQ(hits({0.2f, 0.2f}), (Names{"a", "b", "trigger"}));

    world.destroy(&b->gameObject());
    // destroy() takes effect during a step, so the query and the collider count are read after it.
    world.step();
    EXPECT_EQ(hits({0.2f, 0.2f}), (Names{"a", "trigger"}));
    EXPECT_EQ(physics->colliderCount(), 2u);
}

// No step runs anywhere in this test, so each query has to bring the shapes up to date with their
// transforms by itself.
TEST_F(Physics2DTest, CollidersFollowTheirTransformsWithoutAStep) {
    auto* c = box("piece", {0, 0}, {1, 1});
    GameObject& o = c->gameObject();
    o.transform().setPosition({5, 5});
    EXPECT_EQ(hits({5, 5}), Names{"piece"});
    EXPECT_TRUE(hits({0, 0}).empty());

    o.transform().setRotationZ(45);  // corners now reach 0.707 along the axes
    EXPECT_EQ(hits({5.7f, 5}), Names{"piece"});

    // Scale shrinks the shape; at zero it has none.
    o.transform().setLocalScale({0.5f, 0.5f, 1});
    // The rotation of 45 degrees is still in force. Half of the 0.707 reach is about 0.354, which
    // puts the corner near 5.354, between the two points tested.
    EXPECT_TRUE(hits({5.4f, 5}).empty());
    EXPECT_EQ(hits({5.3f, 5}), Names{"piece"});
    // A shape of zero size cannot be hit even at its centre, but the collider must survive that
    // state, since the next scale gives it a shape again.
    o.transform().setLocalScale({0, 0, 1});
    EXPECT_TRUE(hits({5, 5}).empty());
    o.transform().setLocalScale({1.2f, 1.2f, 1});
    EXPECT_EQ(hits({5, 5}), Names{"piece"});

    // A child collider follows its parent's moves.
    GameObject* parent = world.createObject("parent");
    o.setParent(parent);
    // The local pose is set after the parent, because it is relative to it. With the parent at
    // (-3, 2) and an offset of (1, 0), the piece ends up at (-2, 2).
    o.transform().setLocalPosition({1, 0, 0});
    o.transform().setLocalEulerAngles({});
    parent->transform().setPosition({-3, 2});
    EXPECT_EQ(hits({-2, 2}), Names{"piece"});
}

// The scale applies to the offset as well as the size: an offset of 1 becomes 2 and a width of 2
// becomes 4, so x runs from 1 to 5.
TEST_F(Physics2DTest, BoundsAreTheWorldBoxOfTheShape) {
    auto* b = box("b", {1, 2}, {2, 4});
    b->setOffset({1, 0});
    b->gameObject().transform().setLocalScale({2, 1, 1});
    Bounds2D got = b->bounds();  // 4 × 4 centred on (1 + 2, 2)
    EXPECT_FLOAT_EQ(got.min.x, 1);
    EXPECT_FLOAT_EQ(got.max.x, 5);
    EXPECT_FLOAT_EQ(got.min.y, 0);
    EXPECT_FLOAT_EQ(got.max.y, 4);

    auto* turned = box("t", {0, 0}, {2, 2}, 45);
    // Bounds stay aligned with the axes, so a 2 × 2 square turned by 45 degrees reaches half its
    // diagonal, √2, from the centre.
    got = turned->bounds();
    EXPECT_NEAR(got.max.x, std::sqrt(2.f), 1e-5);
    EXPECT_NEAR(got.min.y, -std::sqrt(2.f), 1e-5);

    auto* circle = make<CircleCollider2D>("c", {3, -1});
    circle->setRadius(0.25f);
    circle->setEnabled(false);  // bounds stay available on a disabled collider
    got = circle->bounds();
    EXPECT_FLOAT_EQ(got.min.x, 2.75f);
    EXPECT_FLOAT_EQ(got.max.y, -0.75f);
}

TEST_F(Physics2DTest, KinematicBodyFollowsItsTransform) {
    auto* c = box("k", {0, 0}, {1, 1});
    auto* rb = c->gameObject().addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    // The transform is moved before each step, and after that single step the body must match it
    // exactly, without trailing a frame behind.
    for (int i = 1; i <= 5; ++i) {
        c->gameObject().transform().setPosition({i * 0.5f, -i * 0.25f});
        c->gameObject().transform().setRotationZ(i * 10.f);
        world.step();
        EXPECT_FLOAT_EQ(rb->position().x, i * 0.5f);
        EXPECT_FLOAT_EQ(rb->position().y, -i * 0.25f);
        EXPECT_NEAR(rb->rotation(), i * 10.f, 1e-4);
    }
    // Gravity does not move it; the transform stays where it was put.
    world.advance(0.5f);
    EXPECT_EQ(c->gameObject().transform().position(), (Vec3{2.5f, -1.25f, 0}));
}

// The crate starts at y 3 and, with half a unit below its centre, comes to rest at 0.5 on the
// floor's top. After 0.5 s it has fallen about 1.23, with a tolerance because the simulation moves
// in discrete steps.
TEST_F(Physics2DTest, DynamicBodyFallsAndRestsOnAStaticCollider) {
    box("floor", {0, -0.5f}, {20, 1});  // no rigidbody: a static body of its own; top at y 0
    auto* c = box("crate", {0, 3, 2}, {1, 1});
    auto* rb = c->gameObject().addComponent<Rigidbody2D>();
    world.advance(0.5f);
    const float fallen = 3 - c->gameObject().transform().position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);  // free fall, written back
    world.advance(3.f);
    const Vec3 p = c->gameObject().transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(p.z, 2);  // depth is left alone
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
    EXPECT_GT(rb->mass(), 0.9f);

    // Moving the object from outside teleports the body; it falls from there.
    c->gameObject().transform().setPosition({4, 2});
    world.step();
    EXPECT_NEAR(rb->position().x, 4, 1e-4);
    EXPECT_LT(rb->position().y, 2);
    EXPECT_GT(rb->position().y, 1.9f);
}

TEST_F(Physics2DTest, SpinningDynamicBodyWritesItsRotationBack) {
    // Without gravity the wheel stays in place, and the rotation is the only thing that changes.
    physics->setGravity({0, 0});
    auto* c = make<CircleCollider2D>("wheel", {0, 0});
    auto* rb = c->gameObject().addComponent<Rigidbody2D>();
    rb->setAngularVelocity(90);
    world.advance(0.5f);
    // Angular velocity is in degrees per second: 90 over half a second gives 45. Once rotation is
    // frozen, the angle must not change at all, whatever spin the body had.
    EXPECT_NEAR(c->gameObject().transform().rotationZ(), 45, 0.5f);
    rb->setFreezeRotation(true);
    const float before = c->gameObject().transform().rotationZ();
    world.advance(0.5f);
    EXPECT_FLOAT_EQ(c->gameObject().transform().rotationZ(), before);
}

// A collider must belong to exactly one body at a time. As the rigidbody comes, is disabled or
// goes, the collider changes hands, and the point query has to find it once in each state, neither
// lost nor doubled.
TEST_F(Physics2DTest, RigidbodyAddedOrRemovedLaterTakesOrReturnsTheColliders) {
    auto* c = box("card", {1, 1}, {1, 1});
    ASSERT_EQ(c->attachedRigidbody(), nullptr);
    auto* rb = c->gameObject().addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(hits({1, 1}), Names{"card"});
    EXPECT_EQ(physics->rigidbodyCount(), 1u);

    rb->setEnabled(false);  // the collider stands alone again, still pickable
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_EQ(hits({1, 1}), Names{"card"});
    rb->setEnabled(true);
    EXPECT_EQ(c->attachedRigidbody(), rb);

    world.destroy(rb);
    world.step();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_EQ(hits({1, 1}), Names{"card"});
    EXPECT_EQ(physics->rigidbodyCount(), 0u);

    // Both torn down together, in either order, leave nothing behind.
    auto* rb2 = c->gameObject().addComponent<Rigidbody2D>();
    EXPECT_EQ(c->attachedRigidbody(), rb2);
    // Destroying the object takes the collider and the rigidbody in the same step, so neither may
    // rely on the other still being there while it detaches.
    world.destroy(&c->gameObject());
    world.step();
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->rigidbodyCount(), 0u);
}

TEST(Physics2DWithoutSystem, CollidersStayInertAndSaySo) {
    World world;
    // The capture starts before the collider is created, so a message logged during creation is
    // recorded too.
    LogCapture log;
    GameObject* o = world.createObject("lonely");
    auto* c = o->addComponent<BoxCollider2D>();
    EXPECT_FALSE(c->overlapPoint({0, 0}));
    EXPECT_TRUE(log.contains("no Physics2D system"));
    // A step with the inert collider still present must also get through without a physics system
    // to call on.
    world.step();
}
