/*
 * Produces one circle piece from radius and offset, and rebuilds the fixtures when the radius
 * changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CircleCollider2D::buildPieces(Vec2 scale, std::vector<Piece>& out) const {
    Piece p;
    p.center = {offset().x * scale.x, offset().y * scale.y};
    // Radius 0.5 at scale (2, -3) gives 0.5 * 3 = 1.5.
    p.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.push_back(std::move(p));
}

}  // namespace engine
