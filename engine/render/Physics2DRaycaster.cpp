#include "engine/render/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Physics2DRaycaster::Physics2DRaycaster() = default;
Physics2DRaycaster::~Physics2DRaycaster() = default;

Camera* Physics2DRaycaster::eventCamera() const {
    auto* cam = gameObject().getComponent<Camera>();
    // A disabled or inactive camera counts as none, and raycast then adds no hits.
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

namespace {
// Order of the outermost enabled sorting group above (or on) the object, if any.
bool outermostGroupOrder(const GameObject& obj, int& order) {
    // The walk goes on to the root and later finds overwrite earlier ones: order 5 on the object
    // and 2 on its grandparent give 2. Without a group, order is left untouched.
    bool found = false;
    for (const GameObject* g = &obj; g; g = g->parent())
        if (auto* sg = g->getComponent<SortingGroup>(); sg && sg->enabled()) {
            order = sg->sortingOrder();
            found = true;
        }
    return found;
}
}  // namespace

void Physics2DRaycaster::raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    auto* physics = world().system<Physics2D>();
    if (!cam || !physics) return;
    // Only what the camera shows can be touched through it.
    const Vec2 at = eventData.position;
    if (at.x < 0 || at.y < 0 || at.x > cam->pixelWidth() || at.y > cam->pixelHeight()) return;
    const Vec3 camPos = cam->transform().position();
    const Vec2 p = cam->screenToWorldPoint({at.x, at.y, 0}).xy();
    std::vector<Collider2D*> hits = physics->overlapPoint(p);
    if (hits.empty()) return;

    // The draw sequence gives the sort keys of what the camera shows.
    if (!frame_) frame_ = std::make_unique<FrameGatherer>();
    frame_->gather(world());
    const auto& list = frame_->drawList();

    for (Collider2D* c : hits) {
        GameObject& obj = c->gameObject();
        RaycastResult r;
        r.gameObject = &obj;
        r.depth = -1;
        int groupOrder = 0;
        const bool inGroup = outermostGroupOrder(obj, groupOrder);
        r.sortingOrder = inGroup ? groupOrder : 0;
        if (auto* sr = obj.getComponent<SpriteRenderer>()) {
            // A few hits a move: looked up in the sequence itself, no map built for them.
            auto it = std::find_if(list.begin(), list.end(),
                                   [sr](const FrameGatherer::Item& i) { return i.renderer == sr; });
            if (it != list.end()) {
                r.sortingOrder = it->topOrder;
                r.depth = static_cast<int>(it - list.begin());
            } else if (!inGroup) {
                r.sortingOrder = sr->sortingOrder();  // not drawn now: its own order
            }
        }
        const float z = obj.transform().position().z;
        r.distance = z - camPos.z;
        r.worldPosition = Vec3{p.x, p.y, z};
        out.push_back(r);
    }
}

}  // namespace engine
