#pragma once
#include <cmath>

namespace engine {

// How long a frame loop may rest after a frame, given the seconds until something is next due
// (World::secondsUntilDue, the driver's). It wakes a frame early and never rests longer than
// maxRest, so the frames from there on meet the due time as they would with every frame drawn,
// and code that polls the time still sees it move.
struct IdlePacing {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kMaxRest = 0.5;

    // Seconds to sleep on a real clock (0: go on at the usual pace).
    static double restSeconds(double due, double frame = kFrame, double maxRest = kMaxRest) {
        const double rest = std::fmin(due, maxRest) - frame;
        return rest >= frame ? rest : 0;
    }
    // Whole frames to skip on a virtual clock. Nothing due at all (waiting for other threads,
    // which keep real time) skips nothing: the clock would race ahead of them.
    static int framesToSkip(double due, double frame = kFrame, double maxRest = kMaxRest) {
        if (!std::isfinite(due)) return 0;
        const int frames = static_cast<int>(std::floor(restSeconds(due, frame, maxRest) / frame));
        return frames > 0 ? frames : 0;
    }
};

}  // namespace engine
