#pragma once
// SSE2 versions of the per-pixel work of the rasterizer (internal to the module). They give the
// same integers as the scalar helpers in PixelOps.h: the same floors and the same ÷255 rounding.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

#define Q14_RENDER_SSE2 1

namespace engine::px::simd {

// Byte lanes → 16-bit lanes: x ÷ 255 rounded, for x up to 65535 − 383.
inline __m128i div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// a + (b − a)·f/256 with f in 0..255, exact floor: the true value fits 16 bits, so wrapping
// arithmetic gives it.
inline __m128i lerp(__m128i a, __m128i b, __m128i f) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
}

// Bilinear blend of texels p00 p10 (upper row) and p01 p11 (lower row), as 16-bit lanes in the
// low half of the result.
inline __m128i bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx,
                        uint32_t fy) {
    const __m128i z = _mm_setzero_si128();
    const __m128i top =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)),
                                             _mm_cvtsi32_si128(static_cast<int>(p10))),
                          z);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p01)),
                                             _mm_cvtsi32_si128(static_cast<int>(p11))),
                          z);
    const __m128i v = lerp(top, bottom, _mm_set1_epi16(static_cast<short>(fy)));
    return lerp(v, _mm_srli_si128(v, 8), _mm_set1_epi16(static_cast<short>(fx)));
}

inline __m128i unpack(uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

// Channel-wise product with a tint given as 16-bit lanes (r g b a r g b a).
inline __m128i modulate(__m128i p, __m128i tint) {
    return div255(_mm_mullo_epi16(p, tint));
}

// src over dst; src as 16-bit lanes (premultiplied), dst packed.
inline uint32_t over(__m128i src, uint32_t dst) {
    const __m128i sa = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    const __m128i d = div255(_mm_mullo_epi16(unpack(dst), k));
    return static_cast<uint32_t>(
        _mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(src, d), _mm_setzero_si128())));
}

// 16-bit lanes of one pixel (low half) → packed pixel.
inline uint32_t pack(__m128i v) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, _mm_setzero_si128())));
}

// A premultiplied colour over four packed pixels.
inline __m128i overSolid4(__m128i src16, __m128i k16, __m128i dst) {
    const __m128i z = _mm_setzero_si128();
    const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, z), k16));
    const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, z), k16));
    return _mm_packus_epi16(_mm_add_epi16(lo, src16), _mm_add_epi16(hi, src16));
}

inline __m128i tintLanes(uint32_t t) {
    return _mm_set_epi16(static_cast<short>(t >> 24), static_cast<short>((t >> 16) & 0xff),
                         static_cast<short>((t >> 8) & 0xff), static_cast<short>(t & 0xff),
                         static_cast<short>(t >> 24), static_cast<short>((t >> 16) & 0xff),
                         static_cast<short>((t >> 8) & 0xff), static_cast<short>(t & 0xff));
}

}  // namespace engine::px::simd
#endif
