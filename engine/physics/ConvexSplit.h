#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

// Internal to the physics module: turning outlines into the convex parts Box2D accepts.
namespace engine::convex {

// Twice the signed area; positive for a counter-clockwise outline.
float signedArea2(const std::vector<Vec2>& pts);
// The strictly convex hull, counter-clockwise; points closer than `weld` to a neighbour are
// merged. Empty when fewer than three points remain or the hull has almost no area.
std::vector<Vec2> hull(std::vector<Vec2> pts, float weld);
// Splits a convex counter-clockwise polygon into fans of at most `maxVertices` points.
std::vector<std::vector<Vec2>> fan(const std::vector<Vec2>& convex, size_t maxVertices);
// Splits a simple outline (either winding, convex or not) into convex counter-clockwise parts
// of at most `maxVertices` points. A self-crossing outline falls back to its hull.
std::vector<std::vector<Vec2>> split(std::vector<Vec2> outline, size_t maxVertices);

}  // namespace engine::convex
