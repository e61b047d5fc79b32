/*
 * Checks the polygon helpers behind concave outlines: split must return small, strictly convex,
 * counter-clockwise parts whose areas add up to the outline's, and hull must drop points that add
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexSplit.h"

using namespace engine;

namespace {

float area(const std::vector<std::vector<Vec2>>& parts) {
    float a = 0;
    // signedArea2 gives twice the area, and a clockwise part would count as negative, so wrong
    // winding also shows up as a wrong total.
    for (auto& p : parts) a += convex::signedArea2(p) * 0.5f;
    return a;
}

bool strictlyConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // The cross product of two successive edges is positive only for a left turn. Zero means
        // three corners in a line, which is rejected as well.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

std::vector<Vec2> regular(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

}  // namespace

TEST(ConvexSplit, PartsAreConvexBoundedAndCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        float area;
        size_t maxParts;
    };
    const float twelveGonArea = 0.5f * 12 * std::sin(2 * 3.14159265f / 12);
    // The L is 2 × 1 plus 1 × 1, so 3. The arrow is a triangle of area 2 less a notch of 0.5. The
    // twelve-gon is convex but exceeds eight corners, so it takes two parts.
    const Case cases[] = {
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"square with a repeated closing point", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 4},
        {"twelve-gon", regular(12, 1), twelveGonArea, 2},
        {"arrow", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 1.5f, 2},
    };
    for (const Case& c : cases) {
        auto parts = convex::split(c.outline, 8);
        EXPECT_NEAR(area(parts), c.area, 1e-4) << c.what;
        EXPECT_LE(parts.size(), c.maxParts) << c.what;
        for (auto& p : parts) {
            EXPECT_GE(p.size(), 3u) << c.what;
            EXPECT_LE(p.size(), 8u) << c.what;
            EXPECT_TRUE(strictlyConvexCcw(p)) << c.what;
        }
    }
}

TEST(ConvexSplit, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(convex::split({{0, 0}, {1, 1}, {2, 2}}, 8).empty());  // collinear
    EXPECT_TRUE(convex::split({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(convex::hull({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0.005f).empty());  // too small
    auto h = convex::hull({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}, {1.001f, 1}}, 0.005f);
    EXPECT_EQ(h.size(), 4u);  // inner point dropped, near-duplicate corner welded
}
