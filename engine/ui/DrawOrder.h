#pragma once
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;
class GraphicRaycaster;

// One graphic in draw order, with the canvas-group alpha above it and the raycaster that
// delivers its pointer hits (null when its canvases have none).
struct DrawItem {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;
    int depth = 0;  // position in the world's UI draw order, later = drawn above
    GraphicRaycaster* raycaster = nullptr;
};

// The graphics of a root canvas, or of a nested canvas that sorts on its own, in hierarchy
// order: parents before children, siblings in order.
struct CanvasBatch {
    Canvas* canvas = nullptr;  // the canvas that gives the sorting order
    Canvas* root = nullptr;    // the canvas that gives the geometry
    int sortingOrder = 0;
    std::vector<DrawItem> items;
};

// Walks the UI trees of the loaded scenes.
class DrawOrder {
public:
    // Every batch of enabled canvases on active objects, sorted by sorting order (ties keep
    // hierarchy order). Inactive objects and disabled graphics are left out; graphics that are
    // fully transparent stay in (they still take pointer hits). refreshLayout lays the canvases
    // out first.
    static std::vector<CanvasBatch> collect(World& world, bool refreshLayout = true);
};

}  // namespace engine::ui
