#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One straight-alpha (not premultiplied) pixel, 8 bits a channel.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;

    static constexpr Rgba8 opaque(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }
    // Rounds and clamps each 0..1 component.
    static Rgba8 fromColor(Color c);
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

}  // namespace engine
