/*
 * Converts points, rotation and scale between an object's local space and the world by walking up
 * the owner's parents. Nothing is cached, so each query reflects the ancestors' current values.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, rotate, then translate: with scale 2, rotation 90 and position (5, 0), local (1, 0)
    // becomes (2, 0), then (0, 2), then (5, 2). z is only offset.
    float sx = local.x * scale_.x, sy = local.y * scale_.y;
    float a = euler_.z * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    Vec3 p{pos_.x + sx * c - sy * s, pos_.y + sx * s + sy * c, pos_.z + local.z};
    if (auto* par = parent()) return par->transformPoint(p);
    return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = world;
    // Ancestors are undone first, outermost to innermost, the reverse of transformPoint.
    if (auto* par = parent()) p = par->inverseTransformPoint(world);
    float dx = p.x - pos_.x, dy = p.y - pos_.y;
    float a = -euler_.z * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    float rx = dx * c - dy * s, ry = dx * s + dy * c;
    // A zero scale cannot be inverted, so that axis yields 0 instead of dividing by zero.
    return {scale_.x != 0 ? rx / scale_.x : 0, scale_.y != 0 ? ry / scale_.y : 0, p.z - pos_.z};
}

Vec3 Transform::position() const {
    if (auto* par = parent()) return par->transformPoint(pos_);
    return pos_;
}

void Transform::setPosition(Vec3 world) {
    if (auto* par = parent())
        pos_ = par->inverseTransformPoint(world);
    else
        pos_ = world;
}

float Transform::rotationZ() const {
    float r = euler_.z;
    for (Transform* p = parent(); p; p = p->parent()) r += p->euler_.z;
    return r;
}

void Transform::setRotationZ(float worldDegrees) {
    float parentRot = 0;
    for (Transform* p = parent(); p; p = p->parent()) parentRot += p->euler_.z;
    euler_.z = worldDegrees - parentRot;
}

Vec2 Transform::lossyScale() const {
    Vec2 s{scale_.x, scale_.y};
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->scale_.x;
        s.y *= p->scale_.y;
    }
    return s;
}

}  // namespace engine
