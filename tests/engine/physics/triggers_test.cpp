#include <gtest/gtest.h>

#include <optional>

#include "PhysicsProbe.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

using TriggerNames = std::vector<std::string>;

// A scene object with a box collider and a probe; `body` adds a Rigidbody2D of that type.
struct Piece {
    GameObject* obj;
    BoxCollider2D* collider;
    TriggerProbe* probe;
};

class TriggerTest : public ::testing::Test {
protected:
    World world;
    Physics2D* physics = world.addSystem<Physics2D>();

    // Passing std::nullopt as body leaves the collider without a Rigidbody2D; leaving the argument
    // out gives a kinematic one. Gravity is switched off so that dynamic pieces stay where the
    // test put them. In these tests boxes 0.5 apart overlap and boxes 3 apart do not.
    Piece piece(const std::string& name, Vec2 pos, bool trigger,
                std::optional<RigidbodyType2D> body = RigidbodyType2D::Kinematic) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(pos);
        auto* c = o->addComponent<BoxCollider2D>();
        c->setTrigger(trigger);
        if (body) {
            auto* rb = o->addComponent<Rigidbody2D>();
            rb->setBodyType(*body);
            rb->setGravityScale(0);
        }
        return {o, c, o->addComponent<TriggerProbe>()};
    }
};

}  // namespace

TEST_F(TriggerTest, EnterReachesBothSidesOnceWhileTheyOverlap) {
    Piece a = piece("a", {0, 0}, true);
    Piece b = piece("b", {3, 0}, false);
    world.step();
    EXPECT_TRUE(a.probe->entered.empty());

    // Dragged by its transform into the other piece: one enter each, none while overlapping.
    for (int i = 0; i < 10; ++i) {
        a.obj->transform().setPosition({i * 0.3f, 0});
        world.step();
    }
    EXPECT_EQ(a.probe->entered, TriggerNames{"b"});
    EXPECT_EQ(b.probe->entered, TriggerNames{"a"});

    // Apart, then together again: a second enter.
    a.obj->transform().setPosition({-5, 0});
    world.step();
    a.obj->transform().setPosition({3, 0.5f});
    world.step();
    world.step();
    EXPECT_EQ(a.probe->entered, (TriggerNames{"b", "b"}));
    EXPECT_EQ(b.probe->entered, (TriggerNames{"a", "a"}));
}

TEST_F(TriggerTest, PairRulesNeedATriggerAndSomethingThatMoves) {
    using T = RigidbodyType2D;
    struct Case {
        bool triggerA;
        // Empty means no Rigidbody2D at all, which is a different case from a Static one although
        // both are expected to count as unmoving.
        std::optional<T> bodyA;
        bool triggerB;
        std::optional<T> bodyB;
        bool contact;
        const char* what;
    };
    const Case cases[] = {
        {true, T::Kinematic, false, std::nullopt, true, "kinematic trigger, plain collider"},
        {false, T::Kinematic, true, std::nullopt, true, "kinematic collider, plain trigger"},
        {true, T::Kinematic, true, T::Kinematic, true, "two kinematic triggers"},
        {true, T::Dynamic, false, std::nullopt, true, "dynamic trigger, plain collider"},
        {false, T::Kinematic, false, T::Kinematic, false, "no trigger at all"},
        {true, std::nullopt, false, std::nullopt, false, "nothing with a rigidbody"},
        {true, T::Static, false, std::nullopt, false, "static rigidbody counts as static"},
    };
    float x = 0;
    for (const Case& c : cases) {
        Piece a = piece("a", {x, 0}, c.triggerA, c.bodyA);
        Piece b = piece("b", {x + 0.5f, 0}, c.triggerB, c.bodyB);
        world.step();
        EXPECT_EQ(a.probe->entered.size(), c.contact ? 1u : 0u) << c.what;
        EXPECT_EQ(b.probe->entered.size(), c.contact ? 1u : 0u) << c.what;
        // Pieces of earlier cases stay in the world, so each new pair is built 10 further along,
        // out of their reach.
        x += 10;
    }
}

TEST_F(TriggerTest, DisabledOrInactiveCollidersTakeNoContacts) {
    Piece a = piece("a", {0, 0}, true);
    Piece b = piece("b", {0.5f, 0}, false);
    b.collider->setEnabled(false);
    world.advance(0.1f);
    EXPECT_TRUE(a.probe->entered.empty());
    EXPECT_TRUE(b.probe->entered.empty());

    b.collider->setEnabled(true);  // enabled while overlapping: it begins now, once
    world.advance(0.1f);
    EXPECT_EQ(a.probe->entered, TriggerNames{"b"});

    b.obj->setActive(false);
    world.step();
    b.obj->setActive(true);
    world.step();
    EXPECT_EQ(a.probe->entered, (TriggerNames{"b", "b"}));
    EXPECT_EQ(b.probe->entered, (TriggerNames{"a", "a"}));
}

TEST_F(TriggerTest, EveryActiveEnabledComponentOfTheObjectHearsIt) {
    Piece a = piece("a", {0, 0}, true);
    auto* second = a.obj->addComponent<TriggerProbe>();
    auto* muted = a.obj->addComponent<TriggerProbe>();
    muted->setEnabled(false);
    piece("b", {0.5f, 0}, false, std::nullopt);
    world.step();
    EXPECT_EQ(a.probe->entered, TriggerNames{"b"});
    EXPECT_EQ(second->entered, TriggerNames{"b"});
    EXPECT_TRUE(muted->entered.empty());
}

TEST_F(TriggerTest, HandlersMayDestroyOrDeactivateWhatTheyTouch) {
    // a touches b and c in the same step; its handler destroys b and deactivates c.
    Piece a = piece("a", {0, 0}, true);
    Piece b = piece("b", {0.6f, 0}, false, std::nullopt);
    Piece c = piece("c", {-0.6f, 0}, false, std::nullopt);
    a.probe->onEnter = [&](Collider2D& other) {
        if (other.gameObject().name() == "b") world.destroy(&other.gameObject());
        if (other.gameObject().name() == "c") other.gameObject().setActive(false);
    };
    int bHeard = 0;  // b is gone after the step: count outside it
    b.probe->onEnter = [&](Collider2D&) { ++bHeard; };
    world.step();
    EXPECT_EQ(a.probe->entered, (TriggerNames{"b", "c"}));
    // A destroyed or deactivated object hears nothing more.
    EXPECT_EQ(bHeard, 0);
    EXPECT_TRUE(c.probe->entered.empty());
    world.advance(0.2f);
    EXPECT_EQ(physics->colliderCount(), 1u);  // b destroyed, c inactive
    a.probe->onEnter = nullptr;
    c.obj->setActive(true);  // back, still overlapping: a new contact
    world.step();
    EXPECT_EQ(a.probe->entered, (TriggerNames{"b", "c", "c"}));
    EXPECT_EQ(c.probe->entered, TriggerNames{"a"});
}

TEST_F(TriggerTest, DestroyingBothSidesInTheHandlerIsSafe) {
    Piece a = piece("a", {0, 0}, true, RigidbodyType2D::Dynamic);
    Piece b = piece("b", {0.5f, 0}, true, RigidbodyType2D::Dynamic);
    int aCalls = 0, bCalls = 0;
    // A copy of the pointer is captured by value, so the handler can destroy its own object
    // without going through the Piece.
    GameObject* aObj = a.obj;
    a.probe->onEnter = [&, aObj](Collider2D& other) {
        ++aCalls;
        world.destroy(&other.gameObject());
        world.destroy(aObj);
    };
    b.probe->onEnter = [&](Collider2D&) { ++bCalls; };
    world.step();  // both objects are gone at the end of this frame
    EXPECT_EQ(aCalls, 1);
    // One side is told first and destroys both, so the second side's call must be dropped. The
    // test expects that first side to be a.
    EXPECT_EQ(bCalls, 0);
    world.advance(0.2f);
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->rigidbodyCount(), 0u);
    // A point query must not find the destroyed colliders either.
    EXPECT_TRUE(physics->overlapPoint({0, 0}).empty());
}
