#pragma once
#include <vector>

#include "app/ui/UguiFitListener.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

// Lays the game-select tiles out in the room the fitted area leaves them, on the layer that
// UguiFitDesignScale shrinks around the 1080 × 1920 design: between the header and the growing
// character at the foot, in two columns or three (whichever gives the larger tiles), as large as
// they fit up to kMaxTile, centred both ways. The character keeps a room of its own below the
// tiles, so even its last stage covers none of them.
class GameSelectLayout : public UguiFitListener {
public:
    static constexpr float kMaxTile = 560;
    static constexpr float kGap = 36;
    static constexpr float kSideMargin = 60;
    // Local y of the tiles' top edge (below the header) and the character's box at its largest.
    static constexpr float kTilesTop = 680;
    static constexpr float kFigureBox = 360;
    static constexpr float kMinFigureBox = 290;
    static constexpr float kFootMargin = 8;

    std::vector<engine::Ref<engine::ui::RectTransform>> tiles;
    engine::Ref<engine::ui::RectTransform> figure;  // anchored at the layer's bottom centre

    void FitSize() override;

    struct Result {
        int columns = 2;
        float tile = 0;
        float figureBox = kFigureBox;
        float top = kTilesTop;  // the tiles' top edge, the grid centred in what is left
        float foot = 0;         // the visible bottom below the rect's bottom edge (local units)
    };
    // The layout for a layer whose rect is `rect` (the fitted area in canvas units) shrunk by
    // `scale`: the tiles and the character may use the whole visible room (rect / scale), which
    // reaches below the shrunk rect's own edges.
    static Result Plan(engine::Vec2 rect, float scale, size_t count);
};
