#pragma once
// Internal to the module: the emulated screen scaled to the size that shows it in a window.
#include <cstdint>
#include <vector>

#include "engine/render/RowSpans.h"

namespace engine {

// Bilinear scaling of RGBA8 frames (any byte order: the channels are treated alike) from a
// fixed source size to a fixed destination size, by destination rows, so a frame of which only
// some rows changed is scaled only where those rows show.
class FrameScaler {
public:
    void setSizes(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    int dstWidth() const { return dw_; }
    int dstHeight() const { return dh_; }

    // The destination rows that read any of the source rows.
    RowSpan dstRowsFor(RowSpan src) const;
    // Destination rows [dy0, dy1) from the whole source frame (srcWidth × srcHeight, packed).
    void scaleRows(const uint32_t* src, uint32_t* dst, int dstStride, int dy0, int dy1) const;

private:
    struct Tap {
        int i0, i1;   // the two source texels
        uint32_t w1;  // weight of the second, 0..256
    };
    static std::vector<Tap> taps(int src, int dst);

    int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
    std::vector<Tap> cols_, rows_;
};

}  // namespace engine
