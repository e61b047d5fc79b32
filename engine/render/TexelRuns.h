#pragma once
// Internal to the module: where a texture's rows hold anything, so blits skip what is clear.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// Per texel row: the columns [first, last) outside which every texel is fully transparent, and
// one run [opaqueFirst, opaqueLast) of fully opaque texels (the longest; empty when none).
struct TexelRuns {
    struct Row {
        int32_t first = 0, last = 0;
        int32_t opaqueFirst = 0, opaqueLast = 0;
    };
    std::vector<Row> rows;

    static TexelRuns of(const Texture& texture);
    // The texture's own, made on first need and kept until its pixels change. Main thread (the
    // thread that owns the texture).
    static const std::shared_ptr<const TexelRuns>& cached(const Texture& texture);
};

}  // namespace engine
