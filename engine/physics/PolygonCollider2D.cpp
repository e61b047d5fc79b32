#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexSplit.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    shapeChanged();
}

void PolygonCollider2D::buildPieces(Vec2 scale, std::vector<Piece>& out) const {
    std::vector<Vec2> outline;
    outline.reserve(points_.size());
    for (Vec2 p : points_)
        outline.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    // Split here with no vertex cap; the base class caps each convex part for the physics library.
    const size_t noCap = outline.size() + 1;
    for (auto& part : convex::split(std::move(outline), noCap)) {
        Piece piece;
        piece.points = std::move(part);
        out.push_back(std::move(piece));
    }
}

}  // namespace engine
