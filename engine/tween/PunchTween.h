#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// An oscillation around the value at the begin: `vibrato` half-swings, alternately toward the
// punch and back, inside an envelope that falls linearly from 1 to 0 over the cycle.
class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
               int vibrato, float elasticity);

    double cycleDuration() const override { return duration_; }
    // The offset factor at ratio r (0..1): 0 at both ends.
    static float shape(float r, int vibrato, float elasticity);

protected:
    void begin() override;
    void render(double from, double to, bool backward, bool silent) override;

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 punch_;
    Vec3 rest_{};
    double duration_;
    int vibrato_;
    float elasticity_;
};

}  // namespace engine::detail
