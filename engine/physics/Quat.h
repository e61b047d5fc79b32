#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A unit quaternion: the full orientation of a 3D body.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    // A turn of `degrees` about the z axis (the only turn a 2D sprite shows).
    static Quat fromEulerZ(float degrees) {
        float h = degrees * kDeg2Rad * 0.5f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    // The z part of the Euler angles in z, x, y order, in degrees (-180..180]: what a sprite
    // drawn in the xy plane shows of this orientation.
    float eulerZ() const {
        return std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) / kDeg2Rad;
    }
    Vec3 rotate(Vec3 v) const {
        // v + 2w(q × v) + 2 q × (q × v)
        Vec3 q{x, y, z};
        Vec3 t = cross(q, v) * 2.f;
        return v + t * w + cross(q, t);
    }
    bool operator==(const Quat&) const = default;

private:
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

}  // namespace engine
