#include "app/games/Draggable.h"

#include <algorithm>

#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace Tamsel::Quillo14 {

namespace {

// The app's main camera, kept by the manager; null while there is none.
engine::Camera* MainCamera() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->mainCamera.get() : nullptr;
}

void PlaySE(const std::string& id, float volume) {
    if (GameManager* manager = GameManager::Instance()) manager->playSE(id, volume);
}

// The world point (x, y, 0) under the pointer; false without a camera to convert it.
bool WorldPointUnder(const engine::PointerEventData& eventData, engine::Vec3& point) {
    engine::Camera* camera = MainCamera();
    if (!camera) return false;
    engine::Vec3 w = camera->screenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    point = {w.x, w.y, 0};
    return true;
}

// A ghost on its way out (destroyed, or marked for it this frame) is no longer followed.
engine::GameObject* Alive(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* obj = ref.get();
    return obj && !obj->destroyRequested() ? obj : nullptr;
}

}  // namespace

void Draggable::Raise(const std::shared_ptr<EventDraggable>& ev, Draggable& piece,
                      engine::PointerEventData& eventData) {
    // A listener may replace or drop the event object while it runs; keep it alive meanwhile.
    if (std::shared_ptr<EventDraggable> keep = ev) keep->raise(piece, eventData);
}

void Draggable::OnPointerDown(engine::PointerEventData& eventData) {
    Raise(OnPointerDownCallBack, *this, eventData);
}

void Draggable::OnPointerUp(engine::PointerEventData& eventData) {
    Raise(OnPointerUpCallBack, *this, eventData);
}

void Draggable::OnBeginDrag(engine::PointerEventData& eventData) {
    // Listeners run first (a game may reparent or rescale the piece), then the offset is taken.
    Raise(OnBeginDragCallBack, *this, eventData);
    engine::Vec3 point;
    if (WorldPointUnder(eventData, point)) offset = transform().position() - point;
}

void Draggable::OnDrag(engine::PointerEventData& eventData) {
    if (!canDrag) return;
    engine::Vec3 target;
    if (!WorldPointUnder(eventData, target)) return;
    if (useOffset) target = target + offset;
    if (leftLimit)
        target.x = std::min(leftLimitX, target.x);
    else if (rightLimit)
        target.x = std::max(rightLimitX, target.x);
    else
        target.y += liftY;
    target.z = 0;
    // Eases toward the finger; a frame without a drag event does not catch up later.
    const float t = engine::clamp01(world().time().deltaTime * followRate);
    transform().setPosition(engine::lerp(transform().position(), target, t));
}

void Draggable::OnEndDrag(engine::PointerEventData& eventData) {
    Raise(OnEndDragCallBack, *this, eventData);
}

void Draggable::onTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::info("Draggable OnTriggerEnter2D: {} touched {}", gameObject().name(),
                      other.gameObject().name());
    Draggable* piece = other.gameObject().getComponent<Draggable>();
    if (piece && piece->rightLimit) PlaySE("chip_correct", 1);
}

void Draggable::update() {
    if (!trackingGhost) return;
    engine::GameObject* ghost = Alive(ghostGO);
    if (!ghost) return;
    const engine::Vec3 at = ghost->transform().position();
    transform().setPosition({at.x, at.y, 0});
}

}  // namespace Tamsel::Quillo14
