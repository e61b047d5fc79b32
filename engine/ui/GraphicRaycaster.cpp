#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Canvas* GraphicRaycaster::canvas() const {
    auto* c = gameObject().getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

void GraphicRaycaster::raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Canvas* own = canvas();
    if (!isActiveAndEnabled() || !own) return;
    // Only this raycaster's root canvas is laid out and walked. Depths follow the draw order
    // of all canvases, so hits of canvases with the same sorting order compare as drawn.
    Canvas* root = own->rootCanvas();
    std::vector<CanvasBatch> walked;
    const std::vector<CanvasBatch>* batches = &walked;
    if (UiSystem* ui = UiSystem::of(world())) {
        batches = &ui->batches();  // laid out and kept between frames
    } else {
        root->refresh();
        auto roots = DrawOrder::rootCanvases(world());
        auto at = std::find(roots.begin(), roots.end(), root);
        if (at == roots.end()) return;
        DrawOrder::collectRoot(*root, static_cast<int>(at - roots.begin()), walked);
    }
    for (const CanvasBatch& batch : *batches) {
        if (batch.root != root) continue;
        const Vec2 point = batch.root->screenToCanvas(eventData.position);
        for (const DrawItem& item : batch.items) {
            if (item.raycaster != this) continue;
            Graphic* g = item.graphic;
            if (!g->raycastTarget() || !g->hitTest(point)) continue;
            if (!CanvasGroup::groupsAllowRaycast(g->gameObject())) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.sortingOrder = batch.sortingOrder;
            r.depth = item.depth;
            r.distance = 0;
            // The world point under the pointer on the canvas plane.
            r.worldPosition = batch.root->gameObject().transform().transformPoint(Vec3(point));
            out.push_back(r);
        }
    }
}

}  // namespace engine::ui
