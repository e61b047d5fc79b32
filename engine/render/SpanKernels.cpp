/*
 * Draws one row of pixels at a time: textured spans, solid fills, and the stencil rows that masks
 * leave behind. A caller builds a SourceRect, classes its tint, picks a kernel once for the draw
 * and then calls that kernel for each span, so the choices of filter, tint and stencil cost
 * nothing per pixel. Source positions are 16.16 fixed-point integers, which lets a span be entered
 * at any pixel without drift. A textured span is cut into a head and tail that clamp their taps
 * and a middle that reads texels directly. The faster paths for the middle must give the same
 * integers as Shader::shade, or seams would show where one path hands over to another.
 */
#include "engine/render/SpanKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelOps.h"
#include "engine/render/PixelSimd.h"
#include "engine/render/Texture.h"

namespace engine::raster {

namespace {

inline int toFixed(double v) {
    return static_cast<int>(std::floor(v * 65536.0 + 0.5));
}

// Integer division in C++ truncates towards zero, so a quotient with a remainder and unlike signs
// is one too high: -7 / 2 gives -3 and is lowered to -4.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}
// Uses ceil(x) = -floor(-x): for 7 / 2, floorDiv(-7, 2) is -4, so the result is 4.
int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// Half-open [begin, end); the default value is the empty range.
struct Range {
    int begin = 0, end = 0;
};

// The i in [0, n) with lo <= (f0 + i·df) >> 16 < hi: where a 16.16 coordinate stepping along a
// span stays within a texel range. One interval, as the coordinate is linear in i.
Range indexRange(int f0, int df, int lo, int hi, int n) {
    if (hi <= lo || n <= 0) return {};
    // The upper bound is the last fixed-point value whose whole part is still hi - 1, so both ends
    // can be treated as inclusive. 64 bits keep the shifts and the differences below from
    // overflowing.
    const int64_t a = int64_t{lo} << 16, b = (int64_t{hi} << 16) - 1;  // a <= f <= b
    // A constant coordinate is inside for the whole span or for none of it; this also keeps the
    // divisions below from dividing by zero.
    if (df == 0) return f0 >= a && f0 <= b ? Range{0, n} : Range{};
    int64_t first, last;  // inclusive
    if (df > 0) {
        // Rounded inwards at both ends. With f0 = -32768, df = 65536, lo = 0, hi = 3 and n = 5,
        // first is ceil(0.5) = 1 and last is floor(3.49) = 3, giving [1, 4): the coordinates 0.5,
        // 1.5 and 2.5.
        first = ceilDiv(a - f0, df);
        last = floorDiv(b - f0, df);
    } else {
        // The coordinate falls along the span, so it enters the range at the upper bound and
        // leaves at the lower one.
        first = ceilDiv(b - f0, df);
        last = floorDiv(a - f0, df);
    }
    // Limited to the span while still 64-bit: a small step can put the crossing far outside what
    // an int holds.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, n - 1);
    if (first > last) return {};
    return {static_cast<int>(first), static_cast<int>(last + 1)};
}

// One target pixel of a textured draw. Clamp: whether the taps may leave the texel bounds (near
// the rect's edges); inside, they are read directly. Both give the same integers.
template <bool Bilinear, Tint TintMode>
struct Shader {
    // Held by reference, so the SourceRect must outlive the shader.
    const SourceRect& r;
    uint32_t tint;
    uint32_t ta;
    bool opaqueTint;  // a tint of alpha 255 keeps opaque texels opaque
#if defined(Q14_RENDER_SSE2)
    __m128i tintLanes;
#endif

    Shader(const SourceRect& src, uint32_t t)
        : r(src), tint(t), ta(px::alpha(t)), opaqueTint(px::alpha(t) == 255) {
#if defined(Q14_RENDER_SSE2)
        tintLanes = px::simd::tintLanes(t);
#endif
    }

    template <bool Clamp>
    void shade(uint32_t& d, int fs, int ft) const {
        // The shift rounds down for negative positions as well, so the fraction always counts up
        // from the texel on the left: -32768 (half a texel before 0) gives ix = -1 and a weight of
        // 128.
        const int ix = fs >> 16, iy = ft >> 16;
        uint32_t p;
        if constexpr (Bilinear) {
            // The weight is the top 8 bits of the fraction, 0 to 255; the low 8 bits are dropped.
            // The other paths must cut it in the same way.
            const uint32_t fx = static_cast<uint32_t>(fs >> 8) & 0xff;
            const uint32_t fy = static_cast<uint32_t>(ft >> 8) & 0xff;
            uint32_t p00, p10, p01, p11;
            if constexpr (Clamp) {
                // Each tap is clamped by itself, so past an edge both taps land on the border
                // texel and it repeats, instead of a neighbouring image in the same texture
                // bleeding in.
                const int xmax = r.x1 - 1, ymax = r.y1 - 1;
                const int x0 = std::clamp(ix, r.x0, xmax), x1 = std::clamp(ix + 1, r.x0, xmax);
                const int y0 = std::clamp(iy, r.y0, ymax), y1 = std::clamp(iy + 1, r.y0, ymax);
                const uint32_t* row0 = r.pixels + static_cast<size_t>(y0) * r.stride;
                const uint32_t* row1 = r.pixels + static_cast<size_t>(y1) * r.stride;
                p00 = row0[x0];
                p10 = row0[x1];
                p01 = row1[x0];
                p11 = row1[x1];
            } else {
                // Reads the texel at (ix, iy) and its right and lower neighbours unchecked, so the
                // caller must keep ix below r.x1 - 1 and iy below r.y1 - 1.
                const uint32_t* q = r.pixels + static_cast<size_t>(iy) * r.stride + ix;
                p00 = q[0];
                p10 = q[1];
                p01 = q[r.stride];
                p11 = q[r.stride + 1];
            }
            if ((p00 | p10 | p01 | p11) == 0) return;  // transparent corner of a sprite
#if defined(Q14_RENDER_SSE2)
            __m128i v = px::simd::bilinear(p00, p10, p01, p11, fx, fy);
            if constexpr (TintMode != Tint::None) v = px::simd::modulate(v, tintLanes);
            // Four opaque taps blend to an opaque texel: "over" would return it unchanged.
            if ((TintMode == Tint::None || opaqueTint) && (p00 & p10 & p01 & p11) >= 0xff000000u)
                d = px::simd::pack(v);
            else
                d = px::simd::over(v, d);
            return;
#else
            const uint32_t top = px::lerp256(p00, p10, fx);
            const uint32_t bottom = px::lerp256(p01, p11, fx);
            p = px::lerp256(top, bottom, fy);
#endif
        } else {
            if constexpr (Clamp) {
                const int x = std::clamp(ix, r.x0, r.x1 - 1), y = std::clamp(iy, r.y0, r.y1 - 1);
                p = r.pixels[static_cast<size_t>(y) * r.stride + x];
            } else {
                p = r.pixels[static_cast<size_t>(iy) * r.stride + ix];
            }
        }
        if (p == 0) return;
        // Scaling by alpha alone is enough here, as tintMode picks this mode only when the tint's
        // colour channels all equal its alpha.
        if constexpr (TintMode == Tint::Alpha) p = px::scale(p, ta);
        if constexpr (TintMode == Tint::Full) p = px::modulate(p, tint);
        d = px::over(p, d);
    }
};

template <StencilTest Test>
inline bool passes(const uint8_t* stencil, int i) {
    // With StencilTest::None the stencil is never read, so it may be null.
    if constexpr (Test == StencilTest::Inside) return stencil[i] != 0;
    if constexpr (Test == StencilTest::Outside) return stencil[i] == 0;
    return true;
}

// Nonzero texels of rows y and y + 1 (the rows bilinear taps read), as [first, last).
Range tapColumns(const TexelRuns& runs, int y, int ymax) {
    const TexelRuns::Row& a = runs.rows[static_cast<size_t>(y)];
    const TexelRuns::Row& b = runs.rows[static_cast<size_t>(std::min(y + 1, ymax))];
    // An empty row has to be left out of the union: {0, 0} joined with {5, 9} would widen the
    // result to {0, 9}.
    const bool ea = a.last <= a.first, eb = b.last <= b.first;
    if (ea && eb) return {};
    if (ea) return {b.first, b.last};
    if (eb) return {a.first, a.last};
    // The union may span a clear gap between the two runs, which only costs work, since clear
    // texels leave the target as it is.
    return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

// An unscaled, untinted row copy from one texel row: the clear ends are skipped and the opaque
// run is copied as it is ("over" would keep every one of its texels).
void blitRow(uint32_t* dst, const uint32_t* texels, int tx0, int count, const TexelRuns::Row& row) {
    // Turns texel columns into offsets from dst. With tx0 = 10, count = 20, nonzero texels [12,
    // 40) and opaque ones [15, 25), pixels 2 to 4 are blended, 5 to 14 copied and 15 to 19
    // blended.
    const int k0 = std::max(0, row.first - tx0), k1 = std::min(count, row.last - tx0);
    if (k0 >= k1) return;
    // Without an opaque run both marks stay at k1, so the first loop blends everything and the
    // copy and the last loop do nothing.
    int o0 = k1, o1 = k1;
    if (row.opaqueLast > row.opaqueFirst) {
        o0 = std::clamp(row.opaqueFirst - tx0, k0, k1);
        o1 = std::clamp(row.opaqueLast - tx0, o0, k1);
    }
    for (int k = k0; k < o0; ++k) dst[k] = px::over(texels[tx0 + k], dst[k]);
    if (o1 > o0)
        std::memcpy(dst + o0, texels + tx0 + o0, static_cast<size_t>(o1 - o0) * sizeof(uint32_t));
    for (int k = o1; k < k1; ++k) dst[k] = px::over(texels[tx0 + k], dst[k]);
}

#if defined(Q14_RENDER_SSE2)
// Unturned bilinear draws read at most two texels a pixel across (one per pixel at scale 1).
constexpr int kMaxRowStep = 2 << 16;

// An unturned bilinear span whose taps stay inside the texels: every pixel blends the same two
// texel rows by the same weight, so each texel column is blended down once (as the per-pixel
// path does it) and the pixels only blend across. The same integers as Shader::shade.
template <Tint TintMode, StencilTest Test>
void bilinearRow(uint32_t* dst, const uint8_t* stencil, int i0, int i1,
                 const Shader<true, TintMode>& sh, int fs0, int fds, int ft) {
    const SourceRect& r = sh.r;
    const uint32_t* row0 = r.pixels + static_cast<size_t>(ft >> 16) * r.stride;
    const uint32_t* row1 = row0 + r.stride;
    const __m128i fy = _mm_set1_epi16(static_cast<short>((static_cast<uint32_t>(ft) >> 8) & 0xff));
    const __m128i z = _mm_setzero_si128();
    // Working in chunks keeps the column buffer small and on the stack. At the largest step of 2
    // texels, 128 pixels move 254 columns, and with the first column and the last right-hand tap
    // that makes 256, within the 260 reserved.
    constexpr int kChunk = 128;
    // Blended columns as 16-bit lanes r g b a; a chunk of pixels reads at most this many.
    alignas(16) uint16_t cols[(2 * kChunk + 4) * 4];
    for (int c0 = i0; c0 < i1; c0 += kChunk) {
        const int c1 = std::min(i1, c0 + kChunk);
        const int fsFirst = fs0 + c0 * fds, fsLast = fs0 + (c1 - 1) * fds;
        // The step is negative for a mirrored draw, so the lowest column may belong to the chunk's
        // last pixel. The 1 added to hi is the right-hand tap.
        const int lo = std::min(fsFirst, fsLast) >> 16, hi = (std::max(fsFirst, fsLast) >> 16) + 1;
        int x = lo;
        for (; x + 1 <= hi; x += 2) {
            const __m128i top =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + x)), z);
            const __m128i bottom =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + x)), z);
            _mm_store_si128(reinterpret_cast<__m128i*>(cols + (x - lo) * 4),
                            px::simd::lerp(top, bottom, fy));
        }
        // An odd last column is loaded alone: loading a pair would read a texel beyond hi, which
        // may lie past the end of the pixels.
        if (x == hi)
            _mm_storel_epi64(
                reinterpret_cast<__m128i*>(cols + (x - lo) * 4),
                px::simd::lerp(px::simd::unpack(row0[x]), px::simd::unpack(row1[x]), fy));
        int fs = fsFirst, i = c0;
        // Two pixels a step: their column pairs side by side, one blend across for both.
        for (; Test == StencilTest::None && i + 1 < c1; i += 2, fs += 2 * fds) {
            const int fsB = fs + fds;
            // Loads two neighbouring columns at once, the left and right tap of the pixel.
            const __m128i a =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + ((fs >> 16) - lo) * 4));
            const __m128i b =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + ((fsB >> 16) - lo) * 4));
            const uint32_t fa = (static_cast<uint32_t>(fs) >> 8) & 0xff;
            const uint32_t fb = (static_cast<uint32_t>(fsB) >> 8) & 0xff;
            __m128i f = _mm_cvtsi32_si128(static_cast<int>(fa | (fb << 16)));
            f = _mm_unpacklo_epi16(f, f);  // fa fa fb fb
            f = _mm_unpacklo_epi32(f, f);  // fa × 4, fb × 4
            // The low halves hold both pixels' left columns and the high halves their right
            // columns, so a single lerp finishes both.
            __m128i p = px::simd::lerp(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b), f);
            if constexpr (TintMode != Tint::None) p = px::simd::modulate(p, sh.tintLanes);
            const __m128i packed = _mm_packus_epi16(p, p);
            const uint64_t two = static_cast<uint64_t>(_mm_cvtsi128_si64(packed));
            // The top byte of each 32-bit half is that pixel's alpha; when both are 255 the pair
            // is stored without reading the target.
            if ((two & 0xff000000ff000000ull) == 0xff000000ff000000ull) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), packed);
                continue;
            }
            // Opaque replaces, clear leaves the pixel: what "over" gives in both cases.
            const uint32_t pa = static_cast<uint32_t>(two), pb = static_cast<uint32_t>(two >> 32);
            if (pa >= 0xff000000u)
                dst[i] = pa;
            else if (pa != 0)
                dst[i] = px::simd::over(p, dst[i]);
            if (pb >= 0xff000000u)
                dst[i + 1] = pb;
            else if (pb != 0)
                dst[i + 1] = px::simd::over(_mm_srli_si128(p, 8), dst[i + 1]);
        }
        // Takes the odd pixel left by the pair loop, or every pixel of a stencilled span.
        for (; i < c1; ++i, fs += fds) {
            if (!passes<Test>(stencil, i)) continue;
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + ((fs >> 16) - lo) * 4));
            const __m128i fx =
                _mm_set1_epi16(static_cast<short>((static_cast<uint32_t>(fs) >> 8) & 0xff));
            __m128i p = px::simd::lerp(v, _mm_srli_si128(v, 8), fx);
            if constexpr (TintMode != Tint::None) p = px::simd::modulate(p, sh.tintLanes);
            const uint32_t packed = px::simd::pack(p);
            if (packed >= 0xff000000u)
                dst[i] = packed;
            else if (packed != 0)
                dst[i] = px::simd::over(p, dst[i]);
        }
    }
}

// A turned bilinear span whose taps stay inside the texels, two pixels a step; returns where
// it stopped (one pixel may be left). The same integers as Shader::shade: "over" of an opaque
// result is that result, of a clear one the pixel as it was.
template <Tint TintMode>
int bilinearPairs(uint32_t* dst, int i0, int i1, const Shader<true, TintMode>& sh, int fs0, int ft0,
                  int fds, int fdt) {
    const SourceRect& r = sh.r;
    const __m128i z = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    int i = i0, fs = fs0 + i0 * fds, ft = ft0 + i0 * fdt;
    for (; i + 1 < i1; i += 2, fs += 2 * fds, ft += 2 * fdt) {
        const int fsB = fs + fds, ftB = ft + fdt;
        // In a turned draw the two pixels can lie on different texel rows, so each gets its own
        // address and its own vertical weight.
        const uint32_t* qa = r.pixels + static_cast<size_t>(ft >> 16) * r.stride + (fs >> 16);
        const uint32_t* qb = r.pixels + static_cast<size_t>(ftB >> 16) * r.stride + (fsB >> 16);
        const __m128i topA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(qa));
        const __m128i bottomA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(qa + r.stride));
        const __m128i topB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(qb));
        const __m128i bottomB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(qb + r.stride));
        const __m128i any = _mm_or_si128(_mm_or_si128(topA, bottomA), _mm_or_si128(topB, bottomB));
        // The loads zero their upper halves, so a full mask means that all eight taps are zero and
        // neither pixel would change.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, z)) == 0xffff) continue;  // clear corner
        auto weight = [](int f) {
            return _mm_set1_epi16(static_cast<short>((static_cast<uint32_t>(f) >> 8) & 0xff));
        };
        const __m128i a =
            px::simd::lerp(_mm_unpacklo_epi8(topA, z), _mm_unpacklo_epi8(bottomA, z), weight(ft));
        const __m128i b =
            px::simd::lerp(_mm_unpacklo_epi8(topB, z), _mm_unpacklo_epi8(bottomB, z), weight(ftB));
        const uint32_t fxa = (static_cast<uint32_t>(fs) >> 8) & 0xff;
        const uint32_t fxb = (static_cast<uint32_t>(fsB) >> 8) & 0xff;
        __m128i fx = _mm_cvtsi32_si128(static_cast<int>(fxa | (fxb << 16)));
        fx = _mm_unpacklo_epi16(fx, fx);
        fx = _mm_unpacklo_epi32(fx, fx);
        __m128i p = px::simd::lerp(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b), fx);
        if constexpr (TintMode != Tint::None) p = px::simd::modulate(p, sh.tintLanes);
        // Spreads each pixel's alpha over its own four lanes, ready for the 255 - alpha factor.
        const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), z);
        // Source plus target × (255 - alpha) / 255, without branches: alpha 255 drops the target,
        // and a zero source keeps it.
        const __m128i out =
            _mm_add_epi16(p, px::simd::div255(_mm_mullo_epi16(d, _mm_sub_epi16(k255, sa))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out, out));
    }
    return i;
}
#endif

// One span of a textured quad. Fixed point 16.16 for the source position, stepped from the
// span's first pixel; the parts near the rect's edges clamp their taps, the rest reads directly.
template <bool Bilinear, Tint TintMode, StencilTest Test>
void texturedSpan(uint32_t* dst, const uint8_t* stencil, int n, const SourceRect& r, double s,
                  double t, double ds, double dt, uint32_t tint) {
    // Bilinear samples sit half a texel off the pixel centre.
    const double off = Bilinear ? 0.5 : 0.0;
    // s and t are relative to the rect's origin, so ox and oy are added first. With the half-texel
    // shift, a bilinear sample at s = 0.5 lands exactly on the first texel with weight zero.
    const int fs0 = toFixed(r.ox + s - off), ft0 = toFixed(r.oy + t - off);
    const int fds = toFixed(ds), fdt = toFixed(dt);
    const Shader<Bilinear, TintMode> sh(r, tint);

    // Bilinear taps also read the next texel, so the directly read part ends one texel sooner: in
    // a rect 8 texels wide it covers ix 0 to 6, against 0 to 7 for nearest.
    const int taps = Bilinear ? 1 : 0;
    const Range rx = indexRange(fs0, fds, r.x0, r.x1 - taps, n);
    const Range ry = indexRange(ft0, fdt, r.y0, r.y1 - taps, n);
    int a = std::max(rx.begin, ry.begin), b = std::min(rx.end, ry.end);
    // No pixel can be read directly, so the clamping head loop takes the whole span, and the
    // middle and tail are empty.
    if (a >= b) a = b = n;

    int fs = fs0, ft = ft0;
    // Adding integer steps gives exactly fs0 + i * fds, which is why the later parts can start
    // again from their own index.
    for (int i = 0; i < a; ++i, fs += fds, ft += fdt)
        if (passes<Test>(stencil, i)) sh.template shade<true>(dst[i], fs, ft);

    // Unturned draws walk one texel row (two for bilinear taps), where the runs bound what is
    // not clear. Unscaled ones, whose bilinear weights all come out zero, copy texels.
    int fa = a, fb = b;
    // With a < b the row is known to lie inside the rect, so iy is a valid index for the pixels
    // and the runs.
    if (fdt == 0 && a < b) {
        const int iy = ft0 >> 16;
        // A step of exactly one texel keeps the fraction the same all along, so testing the weight
        // bits at the start is enough. Bits below them are ignored because the shader drops them:
        // fs0 = 0x30080 still counts as exact.
        const bool exactTexels = fds == 65536 && (!Bilinear || ((fs0 | ft0) & 0xff00) == 0);
        if (exactTexels && TintMode == Tint::None && Test == StencilTest::None && r.runs) {
            blitRow(dst + a, r.pixels + static_cast<size_t>(iy) * r.stride, (fs0 + a * fds) >> 16,
                    b - a, r.runs->rows[static_cast<size_t>(iy)]);
            // Marks the middle as done, so every path below finds it empty; the tail still starts
            // at b.
            fa = fb = b;
        }
        if (fa < fb && r.runs) {
            // When the vertical weight is zero the second row adds nothing, so passing iy as the
            // limit makes tapColumns look at one row only.
            const Range cols = tapColumns(*r.runs, iy, exactTexels ? iy : r.y1 - 1);
            // A bilinear pixel one column before the first nonzero texel still sees it through its
            // right-hand tap. For columns [5, 9), pixels with ix 4 to 8 are drawn, or 5 to 8 when
            // the texels are exact.
            const int reach = exactTexels ? 0 : taps;
            if (cols.begin >= cols.end) {
                fa = fb;
            } else {
                const Range k = indexRange(fs0, fds, cols.begin - reach, cols.end, n);
                fa = std::max(fa, k.begin);
                // The lower limit of fa keeps the range from turning negative when the nonzero
                // columns miss this part of the span.
                fb = std::max(fa, std::min(fb, k.end));
            }
        }
        if (Bilinear && exactTexels && fa < fb) {
            // Zero weights reduce the blend to its top-left tap, so the nearest shader gives the
            // same result from one read. The half-texel shift is already in fs and ft0.
            const Shader<false, TintMode> copy(r, tint);
            fs = fs0 + fa * fds;
            for (int i = fa; i < fb; ++i, fs += fds)
                if (passes<Test>(stencil, i)) copy.template shade<false>(dst[i], fs, ft0);
            fa = fb;
        }
    }
#if defined(Q14_RENDER_SSE2)
    if constexpr (Bilinear) {
        // The step limit in both directions is what keeps bilinearRow within its column buffer; a
        // steeper step falls through to the paths below.
        if (fdt == 0 && fds <= kMaxRowStep && fds >= -kMaxRowStep) {
            bilinearRow<TintMode, Test>(dst, stencil, fa, fb, sh, fs0, fds, ft0);
            fa = fb;
        }
        if constexpr (Test == StencilTest::None)
            if (fa < fb) fa = bilinearPairs<TintMode>(dst, fa, fb, sh, fs0, ft0, fds, fdt);
    }
#endif
    // Whatever the paths above left over: nearest draws, stencilled spans that bilinearRow did not
    // take, a last odd pixel, or the entire middle without SSE2.
    fs = fs0 + fa * fds;
    ft = ft0 + fa * fdt;
    for (int i = fa; i < fb; ++i, fs += fds, ft += fdt)
        if (passes<Test>(stencil, i)) sh.template shade<false>(dst[i], fs, ft);

    // The tail starts at b, not fb, because the pixels between them were found to read only clear
    // texels.
    fs = fs0 + b * fds;
    ft = ft0 + b * fdt;
    for (int i = b; i < n; ++i, fs += fds, ft += fdt)
        if (passes<Test>(stencil, i)) sh.template shade<true>(dst[i], fs, ft);
}

// Turns the run-time test into a template argument. With pickForTint and pickTexturedSpan this
// makes 2 × 3 × 3 = 18 kernels, all with the same signature.
template <bool Bilinear, Tint TintMode>
TexturedSpan pickForTest(StencilTest test) {
    switch (test) {
        case StencilTest::Inside:
            return &texturedSpan<Bilinear, TintMode, StencilTest::Inside>;
        case StencilTest::Outside:
            return &texturedSpan<Bilinear, TintMode, StencilTest::Outside>;
        default:
            return &texturedSpan<Bilinear, TintMode, StencilTest::None>;
    }
}

template <bool Bilinear>
TexturedSpan pickForTint(Tint tint, StencilTest test) {
    switch (tint) {
        case Tint::None:
            return pickForTest<Bilinear, Tint::None>(test);
        case Tint::Alpha:
            return pickForTest<Bilinear, Tint::Alpha>(test);
        default:
            return pickForTest<Bilinear, Tint::Full>(test);
    }
}

}  // namespace

void stepInto(double& s, double& t, double ds, double dt, const SourceRect& r, double offset,
              int k) {
    // Advances by k rounded steps, as a kernel does, so a span entered at pixel k samples what the
    // full span would have there. With ds = 1/3 the step is 21845, and 300 steps give 6553500
    // where the exact product would be 6553600. The offset must match the kernel's: 0.5 for
    // bilinear, 0 for nearest.
    const int fs = toFixed(r.ox + s - offset) + k * toFixed(ds);
    const int ft = toFixed(r.oy + t - offset) + k * toFixed(dt);
    s = fs / 65536.0 - r.ox + offset;
    t = ft / 65536.0 - r.oy + offset;
}

// The bounds are rounded outwards to whole texels while ox and oy keep the fraction: x = 2.5 with
// width 3 gives texels [2, 6). At least one texel is kept each way, so the shaders' clamps have
// valid limits; the texture itself must not be empty. The pixels are borrowed from the texture.
SourceRect sourceRect(const Texture& tex, const Rect& src) {
    SourceRect r;
    r.pixels = tex.data();
    r.stride = tex.width();
    r.x0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, tex.width() - 1);
    r.y0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, tex.height() - 1);
    r.x1 = std::clamp(static_cast<int>(std::ceil(src.x + src.width)), r.x0 + 1, tex.width());
    r.y1 = std::clamp(static_cast<int>(std::ceil(src.y + src.height)), r.y0 + 1, tex.height());
    r.ox = src.x;
    r.oy = src.y;
    return r;
}

TexturedSpan pickTexturedSpan(bool nearest, Tint tint, StencilTest test) {
    return nearest ? pickForTint<false>(tint, test) : pickForTint<true>(tint, test);
}

// Finds the cheapest mode that is still exact: white at full alpha needs no work, and a
// premultiplied white such as 0x80808080 only scales, while other tints multiply each channel.
Tint tintMode(uint32_t tp) {
    if (tp == 0xffffffffu) return Tint::None;
    const uint32_t a = px::alpha(tp);
    return px::red(tp) == a && px::green(tp) == a && px::blue(tp) == a ? Tint::Alpha : Tint::Full;
}

void fillSpan(uint32_t* dst, const uint8_t* stencil, int n, uint32_t p, StencilTest test) {
    // Without a stencil the span is filled in full, whatever the test says.
    if (test == StencilTest::None || !stencil) {
        if (px::alpha(p) == 255) {
            std::fill(dst, dst + n, p);
            return;
        }
        int i = 0;
#if defined(Q14_RENDER_SSE2)
        const __m128i src16 = px::simd::unpack(p);
        const __m128i srcLanes = _mm_unpacklo_epi64(src16, src16);
        // Colour and alpha are constant over the span, so the target's factor is worked out once.
        const __m128i k16 = _mm_set1_epi16(static_cast<short>(255 - px::alpha(p)));
        for (; i + 4 <= n; i += 4) {
            auto* q = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(q, px::simd::overSolid4(srcLanes, k16, _mm_loadu_si128(q)));
        }
#endif
        // Finishes what the groups of four left, at most three pixels, or does the whole span
        // without SSE2.
        for (; i < n; ++i) dst[i] = px::over(p, dst[i]);
        return;
    }
    const bool wantInside = test == StencilTest::Inside;
    for (int i = 0; i < n; ++i)
        if ((stencil[i] != 0) == wantInside) dst[i] = px::over(p, dst[i]);
}

// Marks the pixels whose filtered alpha is above the threshold. It only ever writes 1 and leaves
// the rest as they were, so spans drawn onto the same row add up to their union.
void maskSpan(uint8_t* row, int n, const SourceRect& r, double s, double t, double ds, double dt,
              int threshold) {
    const int xmax = r.x1 - 1, ymax = r.y1 - 1;
    int fs = toFixed(r.ox + s - 0.5), ft = toFixed(r.oy + t - 0.5);
    const int fds = toFixed(ds), fdt = toFixed(dt);
    for (int x = 0; x < n; ++x, fs += fds, ft += fdt) {
        const int ix = fs >> 16, iy = ft >> 16;
        const uint32_t fx = static_cast<uint32_t>(fs >> 8) & 0xff;
        const uint32_t fy = static_cast<uint32_t>(ft >> 8) & 0xff;
        const int x0 = std::clamp(ix, r.x0, xmax), x1 = std::clamp(ix + 1, r.x0, xmax);
        const int y0 = std::clamp(iy, r.y0, ymax), y1 = std::clamp(iy + 1, r.y0, ymax);
        const uint32_t* r0 = r.pixels + static_cast<size_t>(y0) * r.stride;
        const uint32_t* r1 = r.pixels + static_cast<size_t>(y1) * r.stride;
        const uint32_t a00 = px::alpha(r0[x0]), a10 = px::alpha(r0[x1]);
        const uint32_t a01 = px::alpha(r1[x0]), a11 = px::alpha(r1[x1]);
        const uint32_t top = a00 * (256 - fx) + a10 * fx;
        const uint32_t bottom = a01 * (256 - fx) + a11 * fx;
        // The weights of each direction sum to 256, so the total is alpha × 65536 and the shift
        // brings it back to 0 to 255. Taps of 200 and 0 with fx = 128 and fy = 0 give 100.
        const int a = static_cast<int>((top * (256 - fy) + bottom * fy) >> 16);
        // The comparison is strict: a threshold of 0 marks any alpha of 1 or more, and 255 marks
        // nothing.
        if (a > threshold) row[x] = 1;
    }
}

}  // namespace engine::raster
