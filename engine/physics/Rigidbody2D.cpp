/*
 * Ties a Box2D body to the time its component is enabled. Settings and velocities are also held in
 * members, which outlive each b2Body and fill in the definition of the next one. Creating or
 * destroying a body moves colliders on or off it through their release() and attach(). Angles are
 * degrees in this class and radians in Box2D, and are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Reached for Dynamic, and also for a value outside the enum, so the function returns a body
    // type in either case.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Colliders let go of the body but do not attach elsewhere while this component is being
    // destroyed. After onDisable() or onDestroy() there is no body left and this does nothing
    // more.
    destroyBody(false);
}

void Rigidbody2D::onEnable() {
    createBody();
}
void Rigidbody2D::onDisable() {
    destroyBody();
}
void Rigidbody2D::onDestroy() {
    destroyBody();
}

void Rigidbody2D::createBody() {
    if (body_) return;
    physics_ = world().system<Physics2D>();
    if (!physics_) {
        Log::error("Rigidbody2D on '{}': the world has no Physics2D system", name());
        return;
    }
    lastPos_ = transform().position().xy();
    lastRot_ = transform().rotationZ();
    b2BodyDef def;
    def.type = toB2(type_);
    def.position.Set(lastPos_.x, lastPos_.y);
    def.angle = lastRot_ * kDeg2Rad;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    // Box2D copies a definition's velocities without looking at the body type, so a static body
    // must be left at zero here.
    if (type_ != RigidbodyType2D::Static) {
        def.linearVelocity.Set(velocity_.x, velocity_.y);
        def.angularVelocity = angularVelocity_ * kDeg2Rad;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box().CreateBody(&def);
    physics_->add(this);
    // Colliders of this object that stood alone move onto this body.
    std::vector<Ref<Collider2D>> own;
    // The references are gathered first, so the walk over the component list is over before
    // release() and attach() run.
    for (auto& c : gameObject().components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->attached())
            own.emplace_back(col);
    for (auto& r : own)
        if (Collider2D* col = r.get()) {
            col->release();
            col->attach();
        }
}

void Rigidbody2D::destroyBody(bool reattach) {
    if (!body_) {
        physics_ = nullptr;
        return;
    }
    // The motion is saved before the body goes, so enabling again resumes it: a spin of pi radians
    // per second is kept as 180 degrees per second.
    const b2Vec2 v = body_->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    angularVelocity_ = body_->GetAngularVelocity() / kDeg2Rad;
    b2Body* body = body_;
    // The colliders on this body lose their fixtures before the body goes; those still enabled
    // on a live object stand alone again. Found through the registry, never through the
    // object's component list, which may be half torn down.
    std::vector<Ref<Collider2D>> moved;
    // Colliders with a body of their own are left alone. The loop runs over a copy, so it holds
    // even if release() changes the registry.
    for (Collider2D* c : std::vector<Collider2D*>(physics_->colliders_))
        if (c->body_ == body && !c->ownBody_) {
            c->release();
            moved.emplace_back(c);
        }
    // Cleared before the body is destroyed and the colliders attach again, so simulated() is
    // already false for code reached from those calls.
    body_ = nullptr;
    physics_->remove(this);
    physics_->box().DestroyBody(body);
    physics_ = nullptr;
    if (!reattach) return;
    for (auto& r : moved)
        if (Collider2D* c = r.get(); c && !c->destroyRequested() &&
                                     !c->gameObject().destroyRequested() && c->isActiveAndEnabled())
            c->attach();
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    type_ = t;
    if (!body_) return;
    // Box2D zeroes the velocities when a body turns static, so a later switch back to dynamic
    // starts from rest.
    body_->SetType(toB2(t));
    body_->SetAwake(true);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    // When the setting changes, in either direction, Box2D also clears the current spin.
    if (body_) body_->SetFixedRotation(on);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body that has turned twice reads 720.
    return body_ ? body_->GetAngle() / kDeg2Rad : transform().rotationZ();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kDeg2Rad : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Without a body the push is dropped, not stored as in Rigidbody3D. An impulse of 10 on a mass of
// 2 adds 5 to the velocity at once; a force of 10 over a 0.02 s step adds 0.1.
void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.f;
}

}  // namespace engine
