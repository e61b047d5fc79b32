/*
 * Scans each texel row once for its non-clear span and its longest opaque run, and keeps the
 * result in the texture. Texture::touch() drops that result, so the next cached() call scans
 * again.
 */
#include "engine/render/TexelRuns.h"

#include "engine/render/PixelOps.h"
#include "engine/render/Texture.h"

namespace engine {

TexelRuns TexelRuns::of(const Texture& texture) {
    TexelRuns out;
    const int w = texture.width(), h = texture.height();
    out.rows.resize(static_cast<size_t>(h > 0 ? h : 0));
    for (int y = 0; y < h; ++y) {
        const uint32_t* p = texture.data() + static_cast<size_t>(y) * w;
        Row& row = out.rows[static_cast<size_t>(y)];
        // In a wholly clear row first runs up to w and last stays there, giving the empty span [w,
        // w).
        int first = 0, last = w;
        while (first < w && p[first] == 0) ++first;
        while (last > first && p[last - 1] == 0) --last;
        row.first = first;
        row.last = last;
        for (int x = first; x < last;) {
            if (px::alpha(p[x]) != 255) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < last && px::alpha(p[end]) == 255) ++end;
            // Strictly longer, so the leftmost of equal runs stays. Alphas 255 255 0 255 255 255
            // give [0, 2) first, then [3, 6) replaces it.
            if (end - x > row.opaqueLast - row.opaqueFirst) {
                row.opaqueFirst = x;
                row.opaqueLast = end;
            }
            x = end;
        }
    }
    return out;
}

const std::shared_ptr<const TexelRuns>& TexelRuns::cached(const Texture& texture) {
    if (!texture.runs_) texture.runs_ = std::make_shared<const TexelRuns>(of(texture));
    return texture.runs_;
}

}  // namespace engine
