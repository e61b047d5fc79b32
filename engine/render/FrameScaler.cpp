/*
 * Precomputes which two source texels each destination column and row blends, and with what
 * weight, so that scaling a frame is table lookups and integer mixes. The size setter builds both
 * tables and has to run first; one query then maps changed source rows to destination rows, and
 * the scaler redraws a range of those. Source pixels are packed at the source width, while the
 * destination has its own stride.
 */
#include "engine/render/FrameScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Scaling 2 texels to 4 pixels samples at 0, 0.25, 0.75 and 1 after clamping, which gives {0,1,0},
// {0,1,64}, {0,1,192} and {1,1,0}.
std::vector<FrameScaler::Tap> FrameScaler::taps(int src, int dst) {
    std::vector<Tap> out(static_cast<size_t>(std::max(dst, 0)));
    const double scale = dst > 0 ? static_cast<double>(src) / dst : 0;
    for (int i = 0; i < dst; ++i) {
        // The source point under the destination pixel's centre, texel centres at k + 0.5.
        const double s = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(src - 1));
        const int i0 = static_cast<int>(std::floor(s));
        const int i1 = std::min(i0 + 1, src - 1);
        // Rounding can give a weight of 256, so mix has to accept it.
        out[static_cast<size_t>(i)] = {i0, i1, static_cast<uint32_t>(std::lround((s - i0) * 256))};
    }
    return out;
}

void FrameScaler::setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    if (srcWidth == sw_ && srcHeight == sh_ && dstWidth == dw_ && dstHeight == dh_) return;
    sw_ = std::max(srcWidth, 0);
    sh_ = std::max(srcHeight, 0);
    // An empty source forces an empty destination, so taps never clamps to a negative upper bound.
    dw_ = sw_ > 0 && sh_ > 0 ? std::max(dstWidth, 0) : 0;
    dh_ = sw_ > 0 && sh_ > 0 ? std::max(dstHeight, 0) : 0;
    cols_ = taps(sw_, dw_);
    rows_ = taps(sh_, dh_);
}

RowSpan FrameScaler::dstRowsFor(RowSpan src) const {
    // Rows read sources in ascending order: the first and last that touch the span.
    int first = dh_, last = -1;
    for (int y = 0; y < dh_; ++y) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        // i1 is inclusive and src.y1 exclusive. A tap whose second weight is 0 still counts.
        if (t.i1 >= src.y0 && t.i0 < src.y1) {
            first = std::min(first, y);
            last = y;
        }
    }
    return last < first ? RowSpan{0, 0} : RowSpan{first, last + 1};
}

namespace {
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    // Two channels at a time: bytes 0 and 2, then 1 and 3.
    const uint32_t iw = 256 - w;
    // The weights sum to 256, so a lane reaches at most 255 × 256 = 65280 and cannot carry into
    // its neighbour.
    const uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ga =
        ((((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    return rb | (ga << 8);
}
}  // namespace

void FrameScaler::scaleRows(const uint32_t* src, uint32_t* dst, int dstStride, int dy0,
                            int dy1) const {
    dy0 = std::max(dy0, 0);
    dy1 = std::min(dy1, dh_);
    for (int y = dy0; y < dy1; ++y) {
        const Tap& ty = rows_[static_cast<size_t>(y)];
        const uint32_t* r0 = src + static_cast<size_t>(ty.i0) * sw_;
        const uint32_t* r1 = src + static_cast<size_t>(ty.i1) * sw_;
        // dst is the start of the whole destination image, not of row dy0.
        uint32_t* out = dst + static_cast<size_t>(y) * dstStride;
        for (int x = 0; x < dw_; ++x) {
            const Tap& tx = cols_[static_cast<size_t>(x)];
            const uint32_t top = mix(r0[tx.i0], r0[tx.i1], tx.w1);
            const uint32_t bottom = mix(r1[tx.i0], r1[tx.i1], tx.w1);
            out[x] = mix(top, bottom, ty.w1);
        }
    }
}

}  // namespace engine
