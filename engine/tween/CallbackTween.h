#pragma once
#include <functional>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A zero-length timeline that calls a function when passed going forward: sequence callbacks,
// and delayed calls (with a delay).
class CallbackTween final : public TweenCore {
public:
    explicit CallbackTween(std::function<void()> fn) : fn_(std::move(fn)) {}
    double cycleDuration() const override { return 0; }

protected:
    void render(double, double, bool backward, bool silent) override {
        if (!backward && !silent && fn_ && !targetGone()) fn_();
    }

private:
    std::function<void()> fn_;
};

}  // namespace engine::detail
