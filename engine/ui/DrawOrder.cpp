#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

namespace {

// The largest values the packed depth can hold: 16383 for an item, 63 for a batch. Places beyond
// them are clamped and tie, rather than spilling into the neighbouring field.
constexpr int kMaxItems = (1 << DrawOrder::kItemBits) - 1;
constexpr int kMaxBatches = (1 << DrawOrder::kBatchBits) - 1;

struct Walker {
    std::vector<CanvasBatch>& out;
    Canvas* root;
    int rootBase;                    // depth of the root's first item
    size_t first;                    // the root's first batch in out
    std::vector<Graphic*> graphics;  // scratch: the graphics of one object

    // Packs root, batch and item so that comparing two depths compares those three in turn. Root
    // index 1, batch 2, item 5 gives 1048576 + 32768 + 5 = 1081349.
    int depthOf(size_t batch) const {
        int b = std::min(static_cast<int>(batch - first), kMaxBatches);
        int i = std::min(static_cast<int>(out[batch].items.size()), kMaxItems);
        return rootBase + (b << DrawOrder::kItemBits) + i;
    }

    // The batch travels as an index because push_back on out may reallocate and would leave a
    // reference dangling.
    void visit(GameObject& obj, size_t batch, float alpha, GraphicRaycaster* caster) {
        if (!obj.activeSelf() || obj.destroyRequested()) return;
        // One pass over the components, one cast each where possible: this walk runs for every
        // raycast and every drawn frame.
        graphics.clear();
        Canvas* canvas = nullptr;
        GraphicRaycaster* ownCaster = nullptr;
        for (auto& comp : obj.components()) {
            Component* c = comp.get();
            if (c->destroyRequested()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (g->enabled()) graphics.push_back(g);
            } else if (auto* grp = dynamic_cast<CanvasGroup*>(c)) {
                if (grp->enabled())
                    alpha = grp->ignoreParentGroups() ? grp->alpha() : alpha * grp->alpha();
            } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
                if (cv->enabled() && !canvas) canvas = cv;
            } else if (auto* gr = dynamic_cast<GraphicRaycaster*>(c)) {
                if (!ownCaster) ownCaster = gr;
            }
        }
        // The root is skipped here because collectRoot() has already opened its batch and supplied
        // its raycaster.
        if (&obj != &root->gameObject() && canvas) {
            if (ownCaster) caster = ownCaster;
            if (canvas->overrideSorting()) {
                out.push_back({canvas, root, canvas->sortingOrder(), {}});
                batch = out.size() - 1;
            }
        }
        // Runs after the component loop, so a group or canvas listed behind a graphic on the same
        // object still applies to it, and before the children, which reuse the scratch vector.
        for (Graphic* g : graphics) {
            int depth = depthOf(batch);
            out[batch].items.push_back({g, alpha, depth, caster});
        }
        for (auto& ch : obj.children()) visit(*ch, batch, alpha, caster);
    }
};

}  // namespace

std::vector<Canvas*> DrawOrder::rootCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.findObjectsOfType<Canvas>(false))
        if (c->enabled() && !c->destroyRequested() && c->isRootCanvas()) roots.push_back(c);
    return roots;
}

void DrawOrder::collectRoot(Canvas& root, int rootIndex, std::vector<CanvasBatch>& out) {
    GameObject& obj = root.gameObject();
    // Covers only the groups above the canvas; the walk multiplies in a group on the canvas object
    // itself.
    float alpha = obj.parent() ? CanvasGroup::effectiveAlpha(*obj.parent()) : 1.f;
    out.push_back({&root, &root, root.sortingOrder(), {}});
    Walker w{out, &root, rootIndex << (kItemBits + kBatchBits), out.size() - 1, {}};
    w.visit(obj, out.size() - 1, alpha, obj.getComponent<GraphicRaycaster>());
}

std::vector<CanvasBatch> DrawOrder::collect(World& world, bool refreshLayout) {
    const std::vector<Canvas*> roots = rootCanvases(world);
    if (refreshLayout)
        for (Canvas* c : roots) c->refresh();
    return collect(roots);
}

std::vector<CanvasBatch> DrawOrder::collect(const std::vector<Canvas*>& roots) {
    std::vector<CanvasBatch> batches;
    int index = 0;
    for (Canvas* c : roots) collectRoot(*c, index++, batches);
    std::stable_sort(
        batches.begin(), batches.end(),
        [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortingOrder < b.sortingOrder; });
    return batches;
}

}  // namespace engine::ui
