/*
 * Cleans point sets and outlines into convex counter-clockwise polygons of limited size. hull
 * wraps loose points, fan cuts a convex polygon into smaller ones, and split handles outlines that
 * may be concave by clipping triangles. split hands convex input straight to fan and falls back to
 * hull plus fan when clipping gets stuck. An empty result means that nothing usable remained.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace engine::convex {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, 0 for collinear points.
// (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
float dist2(Vec2 a, Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool isConvexCcw(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    return true;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

// Shoelace sum over the edges, including the closing one; a counter-clockwise unit square gives 2.
float signedArea2(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<Vec2> hull(std::vector<Vec2> pts, float weld) {
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return {};
    // Monotone chain; collinear points are dropped.
    std::vector<Vec2> h(2 * pts.size());
    // This pass builds the lower chain from left to right, popping corners that do not turn left.
    size_t k = 0;
    for (const Vec2 p : pts) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
        h[k++] = p;
    }
    // The way back builds the upper chain; t stops it from popping the finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the last entry is dropped.
    h.resize(k - 1);
    // Merge neighbours closer than the weld distance, then insist on real extent: the physics
    // library rejects polygons with nearly coincident corners or no area.
    const float w2 = weld * weld;
    // Each erase changes who is whose neighbour, so the scan restarts until a full pass merges
    // nothing.
    for (bool merged = true; merged && h.size() >= 3;) {
        merged = false;
        for (size_t i = 0; i < h.size(); ++i)
            if (dist2(h[i], h[(i + 1) % h.size()]) < w2) {
                h.erase(h.begin() + static_cast<long>((i + 1) % h.size()));
                merged = true;
                break;
            }
    }
    if (h.size() < 3) return {};
    // Merging looks at neighbours only. In a thin sliver, corners across from each other can still
    // be too close, and then the whole hull is rejected.
    for (size_t i = 0; i < h.size(); ++i)
        for (size_t j = i + 1; j < h.size(); ++j)
            if (dist2(h[i], h[j]) < w2) return {};
    // With weld 0, as split passes it, the distance and area limits become 0 and the convexity
    // test alone decides.
    if (!isConvexCcw(h) || signedArea2(h) < 2.f * w2) return {};
    return h;
}

std::vector<std::vector<Vec2>> fan(const std::vector<Vec2>& convex, size_t maxVertices) {
    if (convex.size() < 3) return {};
    if (convex.size() <= maxVertices) return {convex};
    std::vector<std::vector<Vec2>> out;
    // All parts share corner 0, and consecutive parts share one more. Ten corners with a limit of
    // 8 give 0 to 7 and then 0, 7, 8, 9. maxVertices must be at least 3, since the step is
    // maxVertices - 2 and a step of 0 would never end.
    for (size_t i = 1; i + 1 < convex.size(); i += maxVertices - 2) {
        std::vector<Vec2> part{convex[0]};
        for (size_t j = i; j < convex.size() && j < i + maxVertices - 1; ++j)
            part.push_back(convex[j]);
        out.push_back(std::move(part));
    }
    return out;
}

std::vector<std::vector<Vec2>> split(std::vector<Vec2> outline, size_t maxVertices) {
    // Drop repeated points, including a closing copy of the first.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    while (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) return {};
    // The convexity and ear tests below read a left turn as convex, so a clockwise outline is
    // reversed first.
    if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
    // Drop collinear corners: they are not ears and not hull corners.
    for (size_t i = 0; outline.size() >= 3 && i < outline.size();) {
        const size_t n = outline.size();
        // After an erase the index stays, because the next corner has moved into its place.
        if (cross(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n]) == 0)
            outline.erase(outline.begin() + static_cast<long>(i));
        else
            ++i;
    }
    if (outline.size() < 3) return {};
    if (isConvexCcw(outline)) return fan(outline, maxVertices);

    // Ear clipping: cut off convex corners whose triangle holds no other corner.
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> rest = outline;
    // Each round removes one corner, so the loop ends after at most n - 3 clips or at the
    // fallback.
    while (rest.size() > 3) {
        const size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                // Corners on the triangle's edge count as inside and block the ear too.
                if (inTriangle(rest[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            clipped = true;
        }
        // The fallback replaces the whole outline, so triangles already clipped are discarded.
        if (!clipped) return fan(hull(outline, 0), maxVertices);  // self-crossing outline
    }
    // The last three corners are kept only if they still span a positive area.
    if (cross(rest[0], rest[1], rest[2]) > 0) out.push_back(rest);
    return out;
}

}  // namespace engine::convex
