/*
 * Owns a Bullet body and its shape while the component is enabled, and keeps the settings in
 * members so that the body can be made again. Surface and damping setters write straight to a live
 * body, while a change of mass or shape goes through rebuild(). Motion asked for while there is no
 * body waits in members until createBody() ends by calling applyPending(). Membership of the
 * Bullet world and of Physics3D's registry starts and ends with the body.
 */
#include "engine/physics/Rigidbody3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics3D.h"

namespace engine {
namespace {

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
bool nonZero(Vec3 v) {
    return v.x != 0 || v.y != 0 || v.z != 0;
}

}  // namespace

// Defined here, where Bullet's classes are complete: the header only forward-declares them, and
// the unique_ptr members need the full types to delete what they hold.
Rigidbody3D::Rigidbody3D() = default;

Rigidbody3D::~Rigidbody3D() {
    destroyBody();
}

void Rigidbody3D::onEnable() {
    createBody();
}
void Rigidbody3D::onDisable() {
    destroyBody();
}
void Rigidbody3D::onDestroy() {
    destroyBody();
}

void Rigidbody3D::createBody() {
    if (body_) return;
    physics_ = world().system<Physics3D>();
    if (!physics_) {
        // Logged once per component, since each later enabling comes through here again.
        if (!missingSystemLogged_)
            Log::error("Rigidbody3D on '{}': the world has no Physics3D system", name());
        missingSystemLogged_ = true;
        return;
    }
    // Sizes are raised to at least 0.001, so a zero or negative radius still gives a usable shape;
    // radius_ itself keeps the value it was given.
    if (shape_ == Shape::Sphere)
        btShape_ = std::make_unique<btSphereShape>(std::max(radius_, 1e-3f));
    else
        btShape_ = std::make_unique<btBoxShape>(
            bt({std::max(halfExtents_.x, 1e-3f), std::max(halfExtents_.y, 1e-3f),
                std::max(halfExtents_.z, 1e-3f)}));
    const float mass = std::max(mass_, 0.f);
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 as static, and the inertia then stays zero. A sphere of mass 1 and
    // radius 0.5 gets 0.4 * 1 * 0.25 = 0.1 about each axis.
    if (mass > 0) btShape_->calculateLocalInertia(mass, inertia);
    lastPos_ = transform().position();
    lastRot_ = transform().rotationZ();
    // No motion state is given, as Physics3D::fixedStep() reads and writes the pose on the body
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, btShape_.get(), inertia);
    info.m_startWorldTransform.setOrigin(bt(lastPos_));
    info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 0, 1), lastRot_ * kDeg2Rad));
    info.m_friction = friction_;
    info.m_rollingFriction = rollingFriction_;
    info.m_spinningFriction = rollingFriction_;
    info.m_restitution = restitution_;
    info.m_linearDamping = linearDamping_;
    info.m_angularDamping = angularDamping_;
    body_ = std::make_unique<btRigidBody>(info);
    if (mass > 0) {
        // Fast small bodies must not pass through thin walls between two steps.
        const float smallest = shape_ == Shape::Sphere
                                   ? radius_
                                   : std::min({halfExtents_.x, halfExtents_.y, halfExtents_.z});
        // With radius 0.5 the sweep starts once a step moves the body more than 0.25 units, and
        // uses a sphere of radius 0.4, which stays inside the shape.
        body_->setCcdMotionThreshold(smallest * 0.5f);
        body_->setCcdSweptSphereRadius(smallest * 0.8f);
    }
    physics_->bullet().addRigidBody(body_.get());
    physics_->add(this);
    applyPending();
}

void Rigidbody3D::destroyBody() {
    if (!body_) {
        physics_ = nullptr;
        return;
    }
    // A static body has no motion to save, and reading its zeros would overwrite a velocity stored
    // for later.
    if (!isStatic()) {
        velocity_ = fromBt(body_->getLinearVelocity());
        angularVelocity_ = fromBt(body_->getAngularVelocity());
    }
    // The body leaves the world before it is freed, and goes before the shape it points to.
    physics_->bullet().removeRigidBody(body_.get());
    physics_->remove(this);
    body_.reset();
    btShape_.reset();
    physics_ = nullptr;
}

void Rigidbody3D::rebuild() {
    if (!body_) return;
    // Asks the body instead of isStatic(), because setMass() has already stored the new mass. A
    // body going from mass 0 to 2 starts from rest, even if setVelocity() was called while it was
    // static.
    const bool wasStatic = body_->getInvMass() == 0;
    destroyBody();
    if (wasStatic) velocity_ = angularVelocity_ = {};
    pending_ = true;
    // The new body starts from the transform, so it takes the z angle and not any tilt about x or
    // y.
    createBody();
}

void Rigidbody3D::applyPending() {
    // For a static body the queued forces and impulses stay in their slots, and are applied when a
    // rebuild makes it dynamic.
    if (!body_ || isStatic()) {
        pending_ = false;
        return;
    }
    // Velocities go first because an impulse adds to them: velocity 3 with an impulse of 4 on a
    // mass of 2 gives 5, while the other order would end at 3.
    body_->setLinearVelocity(bt(velocity_));
    body_->setAngularVelocity(bt(angularVelocity_));
    if (nonZero(impulse_)) body_->applyCentralImpulse(bt(impulse_));
    if (nonZero(torqueImpulse_)) body_->applyTorqueImpulse(bt(torqueImpulse_));
    if (nonZero(force_)) body_->applyCentralForce(bt(force_));
    if (nonZero(torque_)) body_->applyTorque(bt(torque_));
    if (pending_ || nonZero(velocity_) || nonZero(angularVelocity_)) body_->activate(true);
    // Emptied so that the next body does not get the same push again; the velocities are refreshed
    // by destroyBody() instead.
    impulse_ = torqueImpulse_ = force_ = torque_ = {};
    pending_ = false;
}

void Rigidbody3D::setMass(float m) {
    mass_ = std::max(m, 0.f);
    // Bullet sorts bodies into static and dynamic when they join the world, and inertia depends on
    // mass, so the body is made anew.
    rebuild();
}

void Rigidbody3D::setSphere(float radius) {
    shape_ = Shape::Sphere;
    radius_ = radius;
    rebuild();
}

void Rigidbody3D::setBox(Vec3 halfExtents) {
    shape_ = Shape::Box;
    halfExtents_ = halfExtents;
    rebuild();
}

void Rigidbody3D::setFriction(float f) {
    friction_ = f;
    if (body_) body_->setFriction(f);
}

void Rigidbody3D::setRollingFriction(float f) {
    rollingFriction_ = f;
    if (body_) {
        body_->setRollingFriction(f);
        body_->setSpinningFriction(f);
    }
}

void Rigidbody3D::setRestitution(float r) {
    restitution_ = r;
    if (body_) body_->setRestitution(r);
}

void Rigidbody3D::setDamping(float linear, float angular) {
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (body_) body_->setDamping(linear, angular);
}

Vec3 Rigidbody3D::velocity() const {
    return body_ ? fromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody3D::setVelocity(Vec3 v) {
    velocity_ = v;
    // A static body stays at rest: the value is stored, but velocity() goes on reading zero from
    // the body.
    if (!body_ || isStatic()) return;
    body_->setLinearVelocity(bt(v));
    body_->activate(true);
}

Vec3 Rigidbody3D::angularVelocity() const {
    return body_ ? fromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody3D::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (!body_ || isStatic()) return;
    body_->setAngularVelocity(bt(w));
    body_->activate(true);
}

void Rigidbody3D::addForce(Vec3 force, ForceMode mode) {
    if (!body_) {
        // Calls add up, so forces of 1 and 2 along x reach the new body as 3.
        Vec3& slot = mode == ForceMode::Impulse ? impulse_ : force_;
        slot = slot + force;
        return;
    }
    if (isStatic()) return;
    if (mode == ForceMode::Impulse)
        body_->applyCentralImpulse(bt(force));
    else
        body_->applyCentralForce(bt(force));
    // Bullet's apply calls do not wake a sleeping body, which would otherwise ignore the push.
    body_->activate(true);
}

void Rigidbody3D::addTorque(Vec3 torque, ForceMode mode) {
    if (!body_) {
        Vec3& slot = mode == ForceMode::Impulse ? torqueImpulse_ : torque_;
        slot = slot + torque;
        return;
    }
    if (isStatic()) return;
    if (mode == ForceMode::Impulse)
        body_->applyTorqueImpulse(bt(torque));
    else
        body_->applyTorque(bt(torque));
    body_->activate(true);
}

Vec3 Rigidbody3D::position() const {
    return body_ ? fromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody3D::rotation() const {
    if (!body_) return Quat::fromEulerZ(transform().rotationZ());
    const btQuaternion q = body_->getWorldTransform().getRotation();
    return {q.x(), q.y(), q.z(), q.w()};
}

// A body that Bullet has marked as ready to sleep still counts as awake until it really sleeps.
bool Rigidbody3D::isSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody3D::wakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace engine
