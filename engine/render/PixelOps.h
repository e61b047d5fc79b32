#pragma once
// Packed-pixel helpers shared by the rasterizer and the texture code (internal to the module).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::px {

// Bytes r, g, b, a in memory order on a little-endian machine.
constexpr uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t red(uint32_t p) {
    return p & 0xff;
}
constexpr uint32_t green(uint32_t p) {
    return (p >> 8) & 0xff;
}
constexpr uint32_t blue(uint32_t p) {
    return (p >> 16) & 0xff;
}
constexpr uint32_t alpha(uint32_t p) {
    return p >> 24;
}

// x / 255 rounded, for x in 0..65535 (exact for products of two bytes).
constexpr uint32_t div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline uint32_t toByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint32_t>(v * 255.f + 0.5f);
}

// Straight bytes → premultiplied pixel.
constexpr uint32_t premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return pack(div255(r * a), div255(g * a), div255(b * a), a);
}
inline uint32_t premultiply(Color c) {
    return premultiply(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

// Premultiplied pixel → straight bytes.
inline void unpremultiply(uint32_t p, uint8_t out[4]) {
    uint32_t a = alpha(p);
    if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    auto un = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        return static_cast<uint8_t>(v > 255 ? 255 : v);
    };
    out[0] = un(red(p));
    out[1] = un(green(p));
    out[2] = un(blue(p));
    out[3] = static_cast<uint8_t>(a);
}

// src over dst, both premultiplied.
inline uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t sa = alpha(src);
    if (sa == 255) return src;
    if (sa == 0 && src == 0) return dst;
    uint32_t k = 255 - sa;
    // Two channels a time: lanes of 16 bits hold byte × byte products.
    uint32_t rb = (dst & 0x00ff00ffu) * k + 0x00800080u;
    uint32_t ga = ((dst >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return src + (rb | ga);
}

// Every channel × m / 255 (m 0..255).
inline uint32_t scale(uint32_t p, uint32_t m) {
    uint32_t rb = (p & 0x00ff00ffu) * m + 0x00800080u;
    uint32_t ga = ((p >> 8) & 0x00ff00ffu) * m + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

// Channel-wise product with a premultiplied tint t (each channel × t channel / 255).
inline uint32_t modulate(uint32_t p, uint32_t t) {
    return pack(div255(red(p) * red(t)), div255(green(p) * green(t)), div255(blue(p) * blue(t)),
                div255(alpha(p) * alpha(t)));
}

// Linear blend a → b by f/256 (f 0..256), two channels a time.
inline uint32_t lerp256(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = ((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8;
    uint32_t ga = ((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f;
    return (rb & 0x00ff00ffu) | (ga & 0xff00ff00u);
}

}  // namespace engine::px
