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
    // Later drawn = higher, among graphics of the same sorting order: the root canvas's place
    // among the root canvases, then the batch's place in its root, then the graphic's place in
    // its batch.
    int depth = 0;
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
    // Enabled root canvases on active objects, in hierarchy order.
    static std::vector<Canvas*> rootCanvases(World& world);
    // Every batch, sorted by sorting order (ties keep hierarchy order). Inactive objects and
    // disabled graphics are left out; fully transparent graphics stay in (they still take
    // pointer hits). refreshLayout lays the canvases out first.
    static std::vector<CanvasBatch> collect(World& world, bool refreshLayout = true);
    // The same for root canvases found before (rootCanvases), as they are laid out now.
    static std::vector<CanvasBatch> collect(const std::vector<Canvas*>& roots);
    // The batches of one root canvas, unsorted, with the depths collect() gives them;
    // rootIndex is the canvas's place in rootCanvases().
    static void collectRoot(Canvas& root, int rootIndex, std::vector<CanvasBatch>& out);

    static constexpr int kItemBits = 14;  // graphics per batch
    static constexpr int kBatchBits = 6;  // batches per root canvas
};

}  // namespace engine::ui
