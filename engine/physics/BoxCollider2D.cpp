/*
 * Turns a size and offset into one counter-clockwise, four-corner piece that is scaled but not
 * rotated, and rebuilds the fixtures when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    shapeChanged();
}

void BoxCollider2D::buildPieces(Vec2 scale, std::vector<Piece>& out) const {
    // A mirrored scale must not give negative half extents: size 2 at scale -3 gives 3.
    const float hx = std::fabs(size_.x * scale.x) * 0.5f, hy = std::fabs(size_.y * scale.y) * 0.5f;
    const Vec2 c{offset().x * scale.x, offset().y * scale.y};
    Piece p;
    p.points = {
        {c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
    out.push_back(std::move(p));
}

}  // namespace engine
