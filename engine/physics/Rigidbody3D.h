#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Quat.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Physics3D;

// A Bullet rigid body with a sphere or box shape. Dynamic when its mass is above 0, static
// (a wall, a floor) at mass 0. The body starts at the object's world position and z-rotation;
// after each step a dynamic body writes its world position and z-rotation back into the
// transform, and rotation() keeps the full orientation. Moving the object's transform from
// outside moves the body there at the next step. Sizes are in world units; the object's scale
// does not apply.
class Rigidbody3D : public Component {
public:
    enum class Shape { Sphere, Box };

    Rigidbody3D();
    ~Rigidbody3D() override;

    float mass() const { return mass_; }
    void setMass(float m);
    bool isStatic() const { return mass_ <= 0; }

    Shape shape() const { return shape_; }
    float radius() const { return radius_; }
    Vec3 halfExtents() const { return halfExtents_; }
    void setSphere(float radius);
    void setBox(Vec3 halfExtents);

    // Surface and damping; defaults suit small things that tumble and settle.
    float friction() const { return friction_; }
    void setFriction(float f);
    float rollingFriction() const { return rollingFriction_; }
    void setRollingFriction(float f);
    float restitution() const { return restitution_; }
    void setRestitution(float r);
    void setDamping(float linear, float angular);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Radians per second about each axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Forces act during the next step; impulses change the velocity at once. Calls made before
    // the body exists (inside a build) are applied when it is created.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // World pose of the body (the transform's pose before it has a body).
    Vec3 position() const;
    Quat rotation() const;
    bool isSleeping() const;
    void wakeUp();
    bool simulated() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics3D;

    void createBody();
    void destroyBody();
    void rebuild();
    void applyPending();

    float mass_ = 1.f;
    Shape shape_ = Shape::Sphere;
    float radius_ = 0.5f;
    Vec3 halfExtents_{0.5f, 0.5f, 0.5f};
    float friction_ = 0.5f;
    float rollingFriction_ = 0.02f;
    float restitution_ = 0.1f;
    float linearDamping_ = 0.05f;
    float angularDamping_ = 0.2f;

    // Waiting for the body: velocities, forces, impulses.
    Vec3 velocity_, angularVelocity_;
    Vec3 force_, torque_, impulse_, torqueImpulse_;
    bool pending_ = false;

    Physics3D* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> btShape_;
    std::unique_ptr<btRigidBody> body_;
    Vec3 lastPos_;  // pose last written to or taken from the transform
    float lastRot_ = 0;
    int registryIndex_ = -1;
    bool missingSystemLogged_ = false;
};

}  // namespace engine
