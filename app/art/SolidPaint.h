#pragma once
// Internal to the art painter: the paint solid() makes, which the rasterizer knows by its type
// and reads once instead of calling at every pixel.
#include "engine/core/Math.h"

namespace Tamsel::Quillo14::art {

struct SolidPaint {
    engine::Color color;
    engine::Color operator()(float, float) const { return color; }
};

}  // namespace Tamsel::Quillo14::art
