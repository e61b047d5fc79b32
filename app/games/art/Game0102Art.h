#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

namespace art {
class Painter;
}

// The pictures of the grid-filling game, drawn by code: five chips a child tells apart by colour
// and by shape, each with a smiling face (a red ball, a blue block, a yellow star, a green
// triangle, a purple heart), the board of 10 × 10 cells (white wells on a blue tray), the rug the
// chips pop up on, and the ground under it. The sky, sun, clouds and hills are the title's own.
class Game0102Art {
public:
    static constexpr int kindCount = 5;
    // World units at 100 pixels a unit, as the main camera draws the 1080 × 1920 design.
    static constexpr float pixelsPerUnit = 100.f;
    // A chip's body across at scale 1; its picture has a margin for the shadow around it.
    static constexpr float chipSize = 1.44f;
    static constexpr float chipPictureSize = 1.64f;
    // The tray's rim around the cells, world units.
    static constexpr float boardRim = 0.24f;

    // kind 0 to 4; any other kind draws as 0.
    static std::shared_ptr<engine::Sprite> Chip(int kind);
    // The board whose cells cover `cells` world units (10 × 10 of them), rim included around it;
    // its pivot is the cells' centre.
    static std::shared_ptr<engine::Sprite> Board(engine::Vec2 cells);
    // The rug under the spring area, `size` world units.
    static std::shared_ptr<engine::Sprite> Rug(engine::Vec2 size);
    // The grass that goes on below the hills, stretched to any size.
    static std::shared_ptr<engine::Sprite> Ground();

    // One chip painted into a painter, centred on (cx, cy), `size` pixels across its body.
    static void PaintChip(art::Painter& p, int kind, float cx, float cy, float size);
    // The game as it looks part-way through, in the square (x, y, size) of a painter: the board
    // with chips in many of its cells and a heap of chips below it. The game-select button and
    // the tutorial show it.
    static void PaintScene(art::Painter& p, float x, float y, float size);
    // Where PaintScene puts things, as shares of its square: a loose chip of the heap, and a free
    // cell of the board (for a drag gesture drawn over it).
    static constexpr engine::Vec2 sceneCells{0.18f, 0.04f};  // top-left of the cells
    static constexpr float sceneCell = 0.064f;
    static constexpr int sceneFreeColumn = 8, sceneFreeRow = 2;  // rows from the top
    static constexpr engine::Vec2 sceneLooseChip{0.45f, 0.785f};
    static constexpr engine::Vec2 sceneFreeCell{sceneCells.x + sceneCell * (sceneFreeColumn + 0.5f),
                                                sceneCells.y + sceneCell*(sceneFreeRow + 0.5f)};
};

}  // namespace Tamsel::Quillo14
