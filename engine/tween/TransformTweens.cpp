/*
 * Builds tweens whose getter and setter read and write one property of a Transform through a raw
 * pointer. The manager comes from the owner's world, and the owner's life token becomes the
 * target, by which a tween can tell that the object is gone. Single-axis tweens read the whole
 * vector again at each step and replace one component, so tweens of different axes can run side by
 * side.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The transform lives inside its object, so the object's life token guards every access.
template <class T>
Tween make(Transform& t, std::function<T()> get, std::function<void(T)> set, T to, float d) {
    // Callers name T explicitly because it cannot be deduced from a lambda passed as a
    // std::function.
    GameObject& owner = t.gameObject();
    return TweenManager::of(owner.world())
        .to<T>(std::move(get), std::move(set), to, d)
        .setTarget(owner.lifeToken());
}

}  // namespace

Tween TransformTweens::move(Transform& t, Vec3 to, float d) {
    // The lambdas outlive this call, so they copy the pointer; capturing the local p by reference
    // would leave them dangling.
    Transform* p = &t;
    return make<Vec3>(
        t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, d);
}

Tween TransformTweens::moveX(Transform& t, float x, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->position().x; },
        [p](float v) {
            // Reading the position now, not when the tween is made, keeps changes to y and z: a
            // moveY running at the same time is not overwritten with old values.
            Vec3 w = p->position();
            w.x = v;
            p->setPosition(w);
        },
        x, d);
}

Tween TransformTweens::moveY(Transform& t, float y, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->position().y; },
        [p](float v) {
            // The same fresh read keeps x and z as they are at this step.
            Vec3 w = p->position();
            w.y = v;
            p->setPosition(w);
        },
        y, d);
}

Tween TransformTweens::localMove(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return make<Vec3>(
        t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, d);
}

Tween TransformTweens::localMoveX(Transform& t, float x, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->localPosition().x; },
        [p](float v) {
            // Only the local x is replaced, so other code may change local y and z during the
            // tween.
            Vec3 l = p->localPosition();
            l.x = v;
            p->setLocalPosition(l);
        },
        x, d);
}

Tween TransformTweens::localMoveY(Transform& t, float y, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->localPosition().y; },
        [p](float v) {
            Vec3 l = p->localPosition();
            l.y = v;
            p->setLocalPosition(l);
        },
        y, d);
}

Tween TransformTweens::scale(Transform& t, float to, float d) {
    // All three axes end at the same value but start from their own: a scale of {1, 2, 1} going to
    // 2 changes x and z and leaves y at 2.
    return scale(t, Vec3{to, to, to}, d);
}

Tween TransformTweens::scale(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return make<Vec3>(
        t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, d);
}

Tween TransformTweens::scaleX(Transform& t, float x, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->localScale().x; },
        [p](float v) {
            // The current y and z scales are kept, which lets scaleX and scaleY overlap.
            Vec3 s = p->localScale();
            s.x = v;
            p->setLocalScale(s);
        },
        x, d);
}

Tween TransformTweens::scaleY(Transform& t, float y, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->localScale().y; },
        [p](float v) {
            Vec3 s = p->localScale();
            s.y = v;
            p->setLocalScale(s);
        },
        y, d);
}

// The angle is blended as a plain number and does not take the shorter way round: from a reading
// of 350 to 10 it passes 180 and turns back by 340 degrees.
Tween TransformTweens::rotate(Transform& t, float z, float d) {
    Transform* p = &t;
    return make<float>(
        t, [p] { return p->rotationZ(); }, [p](float v) { p->setRotationZ(v); }, z, d);
}

// The three angles are blended separately as a vector, so a turn through several axes need not
// follow the shortest rotation.
Tween TransformTweens::localRotate(Transform& t, Vec3 euler, float d) {
    Transform* p = &t;
    return make<Vec3>(
        t, [p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->setLocalEulerAngles(v); }, euler,
        d);
}

// Does not use make() because punch() takes the extra swing settings; the target is set the same
// way. The punch is an offset from the rest angles, not an end value.
Tween TransformTweens::punchRotation(Transform& t, Vec3 punch, float d, int vibrato,
                                     float elasticity) {
    Transform* p = &t;
    GameObject& owner = t.gameObject();
    return TweenManager::of(owner.world())
        .punch([p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->setLocalEulerAngles(v); },
               punch, d, vibrato, elasticity)
        .setTarget(owner.lifeToken());
}

}  // namespace engine
