#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Rows [y0, y1) of a frame.
struct RowSpan {
    int y0 = 0, y1 = 0;
    constexpr bool operator==(const RowSpan&) const = default;
};
// Sorted, disjoint and not touching.
using RowSpans = std::vector<RowSpan>;

// Adds the rows of `more` to `into`, keeping it sorted, disjoint and not touching.
inline void addRows(RowSpans& into, const RowSpans& more) {
    if (more.empty()) return;
    into.insert(into.end(), more.begin(), more.end());
    std::sort(into.begin(), into.end(),
              [](const RowSpan& a, const RowSpan& b) { return a.y0 < b.y0; });
    size_t out = 0;
    for (const RowSpan& r : into) {
        if (r.y1 <= r.y0) continue;
        if (out > 0 && r.y0 <= into[out - 1].y1)
            into[out - 1].y1 = std::max(into[out - 1].y1, r.y1);
        else
            into[out++] = r;
    }
    into.resize(out);
}

}  // namespace engine
