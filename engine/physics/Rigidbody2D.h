#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyType2D.h"

class b2Body;

namespace engine {

class Physics2D;

// A Box2D body for the colliders of its own object. At each step a body whose object was moved
// (a drag, a tween, a parent) takes the transform's world position and z-rotation; whatever the
// step then moves (gravity, velocity, contacts) is written back into the transform. So static
// and kinematic bodies follow their transforms and dynamic bodies drive theirs.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    // The body's world pose (the transform's while there is no body); rotation in degrees.
    Vec2 position() const;
    float rotation() const;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Applied at the centre of mass; only dynamic bodies respond.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Total mass of its colliders (density × area); 0 for bodies that are not dynamic.
    float mass() const;
    // Whether the body takes part in the simulation now (enabled on an active object).
    bool simulated() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    void createBody();
    void destroyBody(bool reattach = true);

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.f;
    bool freezeRotation_ = false;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 lastPos_;  // pose last written to or read from the transform
    float lastRot_ = 0;
    Vec2 lastBodyPos_;  // body pose before the step, to see whether the step moved it
    float lastBodyAngle_ = 0;
    int registryIndex_ = -1;
};

}  // namespace engine
