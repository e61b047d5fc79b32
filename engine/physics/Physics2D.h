#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics world (Box2D). Each fixed step: bodies of moved objects take their transforms,
// the world steps, bodies the step moved write their pose back, then the trigger contacts that
// began are delivered (after the step, so handlers may change or destroy anything). Colliders
// and rigidbodies find this system through their World.
class Physics2D : public System {
public:
    Physics2D();
    ~Physics2D() override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);
    void setIterations(int velocityIterations, int positionIterations);

    void fixedStep(World& world, float dt) override;
    // Busy while a body that can move is awake.
    double secondsUntilDue(const World& world) const override;

    // Every enabled collider of an active object whose shape contains the world point, at the
    // objects' current transforms, in creation order. Triggers included. For pointer picking.
    std::vector<Collider2D*> overlapPoint(Vec2 world);
    // Moves the bodies to their objects' current transforms (and scales) without stepping.
    void syncTransforms();

    // Colliders with a body part now, and simulated rigidbodies.
    size_t colliderCount() const { return colliders_.size(); }
    size_t rigidbodyCount() const { return bodies_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    using Pair = std::pair<uint64_t, uint64_t>;  // collider ids, smaller first

    b2World& box() { return *world_; }
    void add(Collider2D* c);
    void remove(Collider2D* c);
    void add(Rigidbody2D* r);
    void remove(Rigidbody2D* r);
    void writeBack();
    void findTriggerPairs(std::vector<Pair>& current,
                          std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& began);
    static void deliver(Collider2D& to, Collider2D& other);

    std::unique_ptr<b2World> world_;
    Vec2 gravity_{0, -9.81f};
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> touching_;  // trigger pairs overlapping after the last step, sorted
};

}  // namespace engine
