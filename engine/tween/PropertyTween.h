/*
 * Animates one value by reading it when the tween first begins and writing an interpolated value
 * on each render. begin() fixes the start and end that render() blends, so it has to run first;
 * TweenCore::seek keeps that order and does not repeat begin() after a rewind.
 */
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A relative tween of another T needs its own overload here as well as a lerp.
inline float addValues(float a, float b) {
    return a + b;
}
inline Vec2 addValues(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 addValues(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color addValues(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A tween of one value through a getter and a setter.
template <class T>
class PropertyTween final : public TweenCore {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : get_(std::move(get)),
          set_(std::move(set)),
          param_(end),
          duration_(duration > 0 ? duration : 0) {}

    double cycleDuration() const override { return duration_; }

protected:
    void begin() override {
        start_ = get_ ? get_() : T{};
        end_ = relative ? addValues(start_, param_) : param_;
    }
    void render(double, double to, bool backward, bool) override {
        if (!set_ || targetGone()) return;
        // A zero duration cannot be divided by, so the direction picks the side: forward lands on
        // the end value, backward on the start value.
        const double ratio = duration_ > 0 ? to / duration_ : (backward ? 0.0 : 1.0);
        const float e = evaluateEase(ease, static_cast<float>(ratio));
        // The stored values are used as they are at both ends, which keeps lerp rounding out of
        // the resting values.
        set_(e == 0 ? start_ : (e == 1 ? end_ : lerp(start_, end_, e)));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T param_;
    T start_{};
    T end_{};
    double duration_;
};

}  // namespace engine::detail
