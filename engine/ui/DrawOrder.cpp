#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

namespace {

struct Walker {
    std::vector<CanvasBatch>& batches;
    Canvas* root;

    void visit(GameObject& obj, size_t batch, float alpha, GraphicRaycaster* caster) {
        if (!obj.activeSelf() || obj.destroyRequested()) return;
        if (&obj != &root->gameObject()) {
            if (auto* c = obj.getComponent<Canvas>(); c && c->enabled()) {
                if (auto* gr = obj.getComponent<GraphicRaycaster>()) caster = gr;
                if (c->overrideSorting()) {
                    batches.push_back({c, root, c->sortingOrder(), {}});
                    batch = batches.size() - 1;
                }
            }
        }
        for (auto& comp : obj.components()) {
            if (comp->destroyRequested() || !comp->enabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()))
                alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        }
        for (auto& comp : obj.components()) {
            if (comp->destroyRequested() || !comp->enabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(comp.get()))
                batches[batch].items.push_back({g, alpha, 0, caster});
        }
        for (auto& ch : obj.children()) visit(*ch, batch, alpha, caster);
    }
};

}  // namespace

std::vector<CanvasBatch> DrawOrder::collect(World& world, bool refreshLayout) {
    std::vector<CanvasBatch> batches;
    for (Canvas* c : world.findObjectsOfType<Canvas>(false)) {
        if (!c->enabled() || !c->isRootCanvas() || c->destroyRequested()) continue;
        if (refreshLayout) c->refresh();
        GameObject& obj = c->gameObject();
        float alpha = obj.parent() ? CanvasGroup::effectiveAlpha(*obj.parent()) : 1.f;
        batches.push_back({c, c, c->sortingOrder(), {}});
        Walker w{batches, c};
        w.visit(obj, batches.size() - 1, alpha, obj.getComponent<GraphicRaycaster>());
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const CanvasBatch& a, const CanvasBatch& b) {
                         return a.sortingOrder < b.sortingOrder;
                     });
    int depth = 0;
    for (auto& b : batches)
        for (auto& item : b.items) item.depth = depth++;
    return batches;
}

}  // namespace engine::ui
