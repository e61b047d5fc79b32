#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Canvas* GraphicRaycaster::canvas() const {
    auto* c = gameObject().getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

void GraphicRaycaster::raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& out) {
    if (!isActiveAndEnabled() || !canvas()) return;
    // Depths are positions in the draw order of all canvases, so hits of different canvases
    // with the same sorting order compare as they are drawn.
    for (const CanvasBatch& batch : DrawOrder::collect(world())) {
        for (const DrawItem& item : batch.items) {
            if (item.raycaster != this) continue;
            Graphic* g = item.graphic;
            if (!g->raycastTarget() || !g->hitTest(eventData.position)) continue;
            if (!CanvasGroup::groupsAllowRaycast(g->gameObject())) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.sortingOrder = batch.sortingOrder;
            r.depth = item.depth;
            r.distance = 0;
            // The world point under the pointer on the canvas plane.
            r.worldPosition = batch.root->gameObject().transform().transformPoint(
                Vec3(batch.root->screenToCanvas(eventData.position)));
            out.push_back(r);
        }
    }
}

}  // namespace engine::ui
