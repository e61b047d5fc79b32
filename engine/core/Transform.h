#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees; only z turns things in this 2D world) and scale relative to
// the parent. World values compose down the tree as a 2D affine map; z adds up for depth.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    Vec3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 e) { euler_ = e; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotationZ() const;  // world, degrees
    void setRotationZ(float worldDegrees);
    Vec2 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;         // local → world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world → local

    Transform* parent() const;
    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
    Vec3 pos_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
};

}  // namespace engine
