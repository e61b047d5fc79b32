/*
 * Steps a Bullet world and trades poses with the scene's transforms. Bodies enter and leave
 * bodies_ together with their Bullet body, from Rigidbody3D's createBody and destroyBody, so the
 * loops here use body_ without a null check. An outside move is told apart from this system's own
 * writes by comparing the transform with lastPos_ and lastRot_.
 */
#include "engine/physics/Physics3D.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody3D.h"

namespace engine {

// The world keeps pointers to the four objects above it. Members are destroyed in reverse order,
// so world must stay last to go first.
struct Physics3D::Parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

Physics3D::Physics3D() : parts_(std::make_unique<Parts>()) {
    parts_->world.setGravity({gravity_.x, gravity_.y, gravity_.z});
}

// Loops over a copy because destroyBody() calls remove(), which reorders and shrinks bodies_.
Physics3D::~Physics3D() {
    // Bodies outliving the system leave the world before it goes.
    for (Rigidbody3D* b : std::vector<Rigidbody3D*>(bodies_)) b->destroyBody();
}

btDiscreteDynamicsWorld& Physics3D::bullet() {
    return parts_->world;
}

void Physics3D::setGravity(Vec3 g) {
    gravity_ = g;
    parts_->world.setGravity({g.x, g.y, g.z});
    for (Rigidbody3D* b : bodies_) b->wakeUp();
}

void Physics3D::add(Rigidbody3D* b) {
    if (b->registryIndex_ >= 0) return;
    b->registryIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
}

void Physics3D::remove(Rigidbody3D* b) {
    const int index = b->registryIndex_;
    if (index >= 0 && static_cast<size_t>(index) < bodies_.size() && bodies_[index] == b) {
        // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's index
        // now 0.
        bodies_[index] = bodies_.back();
        bodies_[index]->registryIndex_ = index;
        bodies_.pop_back();
    }
    // Must come after the swap, which writes the old index back when b is itself the last entry.
    b->registryIndex_ = -1;
}

double Physics3D::secondsUntilDue(const World&) const {
    for (const Rigidbody3D* b : bodies_)
        if (!b->isStatic() && b->body_->isActive()) return 0;
    return kNothingDue;
}

void Physics3D::fixedStep(World&, float dt) {
    // Objects moved from outside since the last step take their bodies along.
    for (Rigidbody3D* b : bodies_) {
        const Vec3 pos = b->transform().position();
        const float rot = b->transform().rotationZ();
        if (pos == b->lastPos_ && rot == b->lastRot_) continue;
        btTransform xf = b->body_->getWorldTransform();
        xf.setOrigin({pos.x, pos.y, pos.z});
        // A move without a turn keeps the body's full orientation; a new z angle replaces it, tilt
        // included.
        if (rot != b->lastRot_) xf.setRotation(btQuaternion(btVector3(0, 0, 1), rot * kDeg2Rad));
        b->body_->setWorldTransform(xf);
        // Bullet stretches a dynamic body's bounding box to cover this pose as well, so a stale
        // one would span the whole jump.
        b->body_->setInterpolationWorldTransform(xf);
        parts_->world.updateSingleAabb(b->body_.get());
        b->body_->activate(true);
        b->lastPos_ = pos;
        b->lastRot_ = rot;
    }
    // One step of exactly dt: the frame loop already divides time into fixed steps.
    parts_->world.stepSimulation(dt, 0, dt);
    for (Rigidbody3D* b : bodies_) {
        if (b->isStatic() || !b->body_->isActive()) continue;
        const btTransform& xf = b->body_->getWorldTransform();
        const btVector3& o = xf.getOrigin();
        const btQuaternion q = xf.getRotation();
        Transform& t = b->transform();
        t.setPosition({o.x(), o.y(), o.z()});
        t.setRotationZ(Quat{q.x(), q.y(), q.z(), q.w()}.eulerZ());
        // Read back from the transform rather than from o, so rounding in its own conversions is
        // not taken for an outside move at the next step.
        b->lastPos_ = t.position();
        b->lastRot_ = t.rotationZ();
    }
}

}  // namespace engine
