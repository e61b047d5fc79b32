#pragma once
#include <vector>

#include "engine/input/Raycaster.h"

namespace engine::ui {

class Canvas;

// Delivers pointer hits to the graphics of the canvas on its object (and of nested canvases
// without a raycaster of their own). While it is disabled the canvas takes no input at all.
// A graphic is hit when it is a raycast target, the point lies in its rect, and no canvas group
// above it has blocksRaycasts off; transparent graphics are hit like opaque ones.
class GraphicRaycaster : public Raycaster {
public:
    RaycastKind kind() const override { return RaycastKind::Ui; }
    void raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) override;

    Canvas* canvas() const;
};

}  // namespace engine::ui
