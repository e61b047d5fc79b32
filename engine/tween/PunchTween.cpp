#include "engine/tween/PunchTween.h"

#include <cmath>
#include <numbers>

namespace engine::detail {

PunchTween::PunchTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                       float duration, int vibrato, float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      duration_(duration > 0 ? duration : 0),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      elasticity_(elasticity) {
    ease = Ease::Linear;  // the swings are laid out in time; an ease would bunch them up
}

float PunchTween::shape(float r, int vibrato, float elasticity) {
    if (!(r > 0) || r >= 1) return 0;
    const int n = vibrato < 1 ? 1 : vibrato;
    const double x = static_cast<double>(r) * n;
    const double k = std::floor(x);
    const double lobe = std::sin(std::numbers::pi * (x - k));
    const double sign = (static_cast<int64_t>(k) % 2 == 0) ? 1.0 : -static_cast<double>(elasticity);
    return static_cast<float>(sign * (1.0 - r) * lobe);
}

void PunchTween::begin() {
    rest_ = get_ ? get_() : Vec3{};
}

void PunchTween::render(double, double to, bool, bool) {
    if (!set_ || targetGone()) return;
    // With no duration the ratio is 1, where shape() is 0, so the rest value is written.
    const double ratio = duration_ > 0 ? to / duration_ : 1.0;
    const float f = shape(evaluateEase(ease, static_cast<float>(ratio)), vibrato_, elasticity_);
    set_(f == 0 ? rest_ : rest_ + punch_ * f);
}

}  // namespace engine::detail
