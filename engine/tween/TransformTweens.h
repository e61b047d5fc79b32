#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a Transform, made by the manager of its object's world. Each one targets the owning
// scene object, so it dies with it.
class TransformTweens {
public:
    // World position.
    static Tween move(Transform& t, Vec3 to, float duration);
    static Tween moveX(Transform& t, float x, float duration);
    static Tween moveY(Transform& t, float y, float duration);
    static Tween localMove(Transform& t, Vec3 to, float duration);
    static Tween localMoveX(Transform& t, float x, float duration);
    static Tween localMoveY(Transform& t, float y, float duration);
    // Local scale: uniform (all three axes), per axis, or one axis.
    static Tween scale(Transform& t, float to, float duration);
    static Tween scale(Transform& t, Vec3 to, float duration);
    static Tween scaleX(Transform& t, float x, float duration);
    static Tween scaleY(Transform& t, float y, float duration);
    // World rotation about z, degrees (no wrap: 0 to 360 turns once).
    static Tween rotate(Transform& t, float zDegrees, float duration);
    // Local Euler angles, degrees.
    static Tween localRotate(Transform& t, Vec3 euler, float duration);
    // Local Euler angles swing toward `punch` and back around the rest rotation, ending exactly
    // at rest (see TweenManager::punch).
    static Tween punchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
};

}  // namespace engine
