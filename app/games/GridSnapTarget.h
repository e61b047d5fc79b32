#pragma once
#include <array>
#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tamsel::Quillo14 {

class Draggable;

// A board of 10 × 10 cells, each holding at most one piece. It answers where a dropped piece
// goes and remembers who sits where; it never moves pieces itself.
//
// The object carries a 2D box collider that only gives the board's size: the area is that size
// (object units, no scale, no offset) centred on the object's position, taken when created, and
// the collider is then switched off so it takes no contacts or pointer events.
class GridSnapTarget : public engine::Component {
public:
    // (snap point, placed: the piece now holds the cell, occupied: another piece holds it)
    using SnapPoint = std::tuple<engine::Vec2, bool, bool>;

    engine::Rect areaRect;
    static constexpr int32_t gridX = 10;
    static constexpr int32_t gridY = 10;
    // [column][row]; a destroyed piece reads as an empty cell.
    std::array<std::array<engine::Ref<Draggable>, gridY>, gridX> include{};

    void awake() override;

    // Whether the area holds the piece's position (left and bottom edges in, right and top out).
    bool Contains(const Draggable& piece) const;
    // The centre of the cell under the piece, storing the piece there when the cell is free.
    // Outside the area: (the piece's own position, false, false).
    SnapPoint GetSnapPoint(Draggable& piece);
    // Empties every cell holding this piece.
    void RemoveDraggable(const Draggable& piece);

    // The piece in a cell, or null when it is empty (or out of range).
    Draggable* Occupant(int column, int row) const;
};

}  // namespace Tamsel::Quillo14
