#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` (object units) around the object's position plus `offset`. Under a
// non-uniform scale the radius grows with the larger of the two scale factors.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    void buildPieces(Vec2 scale, std::vector<Piece>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
