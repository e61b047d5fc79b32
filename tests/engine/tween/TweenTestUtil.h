#pragma once
#include <functional>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

// A float property with a getter and setter for tweens in tests.
struct Prop {
    float v = 0;
    std::function<float()> get() {
        return [this] { return v; };
    }
    std::function<void(float)> set() {
        return [this](float x) { v = x; };
    }
};

// A linear float tween of `p` to `end`.
inline engine::Tween linear(engine::TweenManager& tm, Prop& p, float end, float duration) {
    return tm.to<float>(p.get(), p.set(), end, duration).setEase(engine::Ease::Linear);
}

// Steps the world until `t` seconds of virtual time (frames of `dt`, the last one shortened).
inline void stepTo(engine::World& w, double t, double dt = 0.125) {
    while (w.time().unscaledTime < t - 1e-9) {
        double left = t - w.time().unscaledTime;
        w.step(static_cast<float>(left < dt ? left : dt));
    }
}

// Advances the world by `seconds` in frames of 1/8 s (a frame's delta is capped at 1/3 s).
inline void advanceBy(engine::World& w, double seconds) {
    stepTo(w, w.time().unscaledTime + seconds);
}
