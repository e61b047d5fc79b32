#include "app/ui/GameSelectLayout.h"

#include <algorithm>
#include <cmath>

#include "app/core/GameManager.h"
#include "app/ui/UguiFitDesignScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

GameSelectLayout::Result GameSelectLayout::Plan(engine::Vec2 rect, float scale, size_t count) {
    Result best;
    if (count == 0 || scale <= 0) return best;
    const float width = rect.x / scale - 2 * kSideMargin;
    // From the tiles' top edge down to the foot, less the character's smallest room.
    const float foot = rect.y / (2 * scale);
    best.foot = foot - rect.y / 2;
    const float height = kTilesTop + foot - kFootMargin - kMinFigureBox;
    for (int columns = 2; columns <= 3; ++columns) {
        const int rows = static_cast<int>((count + columns - 1) / columns);
        const float byWidth = (width - (columns - 1) * kGap) / columns;
        const float byHeight = (height - rows * kGap) / rows;
        const float tile = std::min({byWidth, byHeight, kMaxTile});
        if (tile > best.tile + 0.5f) {
            best.columns = columns;
            best.tile = std::floor(tile);
        }
    }
    const int rows = static_cast<int>((count + best.columns - 1) / best.columns);
    const float room = kTilesTop + foot - kFootMargin - rows * (best.tile + kGap);
    best.figureBox = std::clamp(room, kMinFigureBox, kFigureBox);
    best.top = kTilesTop - (room - best.figureBox) / 2;
    return best;
}

void GameSelectLayout::FitSize() {
    // The same area and shrink as the layer's UguiFitDesignScale.
    const auto fit = UguiFitDesignScale::FittedArea(gameObject());
    if (!fit) return;
    const Result plan = Plan(fit->area, fit->scale, tiles.size());
    const float step = plan.tile + kGap;
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::ui::RectTransform* rt = tiles[i].get();
        if (!rt) continue;
        const int c = static_cast<int>(i) % plan.columns, r = static_cast<int>(i) / plan.columns;
        // The last row, when short, is centred too.
        const int inRow = std::min(plan.columns, static_cast<int>(tiles.size()) - r * plan.columns);
        const float x = (static_cast<float>(c) - (inRow - 1) / 2.f) * step;
        const float y = plan.top - kGap / 2 - plan.tile / 2 - static_cast<float>(r) * step;
        rt->setAnchoredPosition({std::round(x), std::round(y)});
        rt->setSizeDelta({plan.tile, plan.tile});
    }
    if (engine::ui::RectTransform* f = figure.get()) {
        const float k = plan.figureBox / kFigureBox;
        f->transform().setLocalScale({k, k, 1});
        // Anchored at the rect's bottom edge: down to the visible bottom.
        f->setAnchoredPosition({0, kFootMargin + plan.figureBox / 2 - plan.foot});
    }
}
