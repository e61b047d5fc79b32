#pragma once
// Internal to the art painter: the paint vertical() makes. It depends on y alone, so the
// rasterizer evaluates it once a row instead of at every pixel (the same value either way).
#include <algorithm>

#include "engine/core/Math.h"

namespace Tamsel::Quillo14::art {

struct VerticalPaint {
    engine::Color top, bottom;
    float y0, y1;
    engine::Color operator()(float, float y) const {
        return engine::lerp(top, bottom,
                            y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0.f);
    }
};

}  // namespace Tamsel::Quillo14::art
