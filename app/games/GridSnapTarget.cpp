/*
 * Turns the position of a dropped piece into a cell of the board and keeps the record of which
 * piece holds which cell. The area is fixed once in awake, and every later answer is worked out
 * from it. GetSnapPoint both answers and claims the cell, and the claim lasts until
 * RemoveDraggable is called or the piece is destroyed.
 */
#include "app/games/GridSnapTarget.h"

#include <algorithm>
#include <cmath>

#include "app/games/Draggable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace Tamsel::Quillo14 {

namespace {

// Index of the cell a coordinate falls in; the far edge rounds into the last cell.
int CellIndex(float p, float min, float cellSize, int count) {
    // With min -2 and cells 0.5 wide, p = 0.6 gives floor(5.2) = 5. The clamp keeps a rounded
    // quotient inside the array.
    const int i = static_cast<int>(std::floor((p - min) / cellSize));
    return std::clamp(i, 0, count - 1);
}

}  // namespace

void GridSnapTarget::awake() {
    const engine::Vec3 centre = transform().position();
    auto* box = gameObject().getComponent<engine::BoxCollider2D>();
    if (!box) {
        engine::Log::warn("GridSnapTarget: '{}' has no box collider; the board is empty",
                          gameObject().name());
        areaRect = {centre.x, centre.y, 0, 0};
        return;
    }
    const engine::Vec2 size = box->size();
    areaRect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    box->setEnabled(false);
}

bool GridSnapTarget::Contains(const Draggable& piece) const {
    return areaRect.contains(piece.transform().position().xy());
}

GridSnapTarget::SnapPoint GridSnapTarget::GetSnapPoint(Draggable& piece) {
    const engine::Vec2 p = piece.transform().position().xy();
    // Leaving here keeps the clamp in CellIndex from pulling an outside point into an edge cell.
    if (!areaRect.contains(p)) return {p, false, false};
    const float w = areaRect.width / gridX;
    const float h = areaRect.height / gridY;
    const int column = CellIndex(p.x, areaRect.x, w, gridX);
    const int row = CellIndex(p.y, areaRect.y, h, gridY);
    // For an area starting at x -5 and 10 wide, column 3 has its centre at -5 + 3 + 0.5 = -1.5.
    const engine::Vec2 c{areaRect.x + w * column + w * 0.5f, areaRect.y + h * row + h * 0.5f};
    // The holder may be this very piece, so call RemoveDraggable before dropping it again, or its
    // own cell reads as occupied.
    if (Occupant(column, row)) return {c, false, true};
    include[column][row] = &piece;
    return {c, true, false};
}

void GridSnapTarget::RemoveDraggable(const Draggable& piece) {
    // The whole board is searched because a piece does not know its cell and may have claimed
    // several.
    for (auto& column : include)
        for (auto& cell : column)
            if (cell.get() == &piece) cell.reset();
}

Draggable* GridSnapTarget::Occupant(int column, int row) const {
    if (column < 0 || column >= gridX || row < 0 || row >= gridY) return nullptr;
    Draggable* piece = include[column][row].get();
    // A piece on its way out (marked for destruction this frame) no longer holds its cell.
    return piece && !piece->gameObject().destroyRequested() && !piece->destroyRequested() ? piece
                                                                                          : nullptr;
}

}  // namespace Tamsel::Quillo14
