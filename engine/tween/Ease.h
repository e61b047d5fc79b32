#pragma once

namespace engine {

// Easing curves, the usual formulas (t and the result run 0..1; Back and Elastic-like curves
// overshoot in between). OutQuad is the library's default.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased ratio for t (clamped to 0..1). Exactly 0 at t = 0 and exactly 1 at t = 1.
float evaluateEase(Ease ease, float t);

}  // namespace engine
