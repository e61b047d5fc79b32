#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (object units) centred on the object's position plus `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

protected:
    void buildPieces(Vec2 scale, std::vector<Piece>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
