#pragma once
#include <memory>
#include <string>

#include "app/games/EventDraggable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"

namespace Tamsel::Quillo14 {

// Every movable game piece carries one. It moves the piece under the finger during a drag and
// passes the pointer events on to the game that owns the piece; the game rules live there. It
// can also follow another object (its ghost, a physics body) every frame.
//
// Pointer events reach the piece through its 2D collider (a Physics2DRaycaster on the main
// camera); with the collider disabled the piece receives nothing.
class Draggable : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IEndDragHandler {
public:
    // A dragged piece with leftLimit never goes right of leftLimitX; one with rightLimit never
    // goes left of rightLimitX.
    static constexpr float leftLimitX = -1.9f;
    static constexpr float rightLimitX = 0.3f;
    // Without a limit the piece shows this far above the finger, so the child sees it.
    static constexpr float liftY = 0.5f;
    // The piece eases toward the finger by frame time × this (clamped to 1) per drag event.
    static constexpr float followRate = 18.f;

    // The piece's position minus the world point under the pointer, taken when a drag begins.
    engine::Vec3 offset;
    // When false, drags no longer move the piece; every event is still passed on.
    bool canDrag = true;
    // The kind of piece; games compare it with their targets.
    std::string type;
    // Set by a game while the piece rests on a right place.
    bool correct = false;
    // Owned by the piece; a null event is not raised.
    std::shared_ptr<EventDraggable> OnPointerDownCallBack = std::make_shared<EventDraggable>();
    std::shared_ptr<EventDraggable> OnPointerUpCallBack = std::make_shared<EventDraggable>();
    std::shared_ptr<EventDraggable> OnBeginDragCallBack = std::make_shared<EventDraggable>();
    std::shared_ptr<EventDraggable> OnEndDragCallBack = std::make_shared<EventDraggable>();
    // While dragged, x stays at or left of leftLimitX (this one wins when both are set)...
    bool leftLimit = false;
    // ...or at or right of rightLimitX.
    bool rightLimit = false;
    // Keep the grab point under the finger rather than the piece's centre.
    bool useOffset = false;
    // The sticker still sits in its pallet slot.
    bool isNewSticker = false;
    // The body the piece follows while trackingGhost is set.
    engine::Ref<engine::GameObject> ghostGO;
    bool trackingGhost = false;

    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnBeginDrag(engine::PointerEventData& eventData);
    void OnEndDrag(engine::PointerEventData& eventData);

    // The engine's handler slots.
    void onPointerDown(engine::PointerEventData& e) override { OnPointerDown(e); }
    void onPointerUp(engine::PointerEventData& e) override { OnPointerUp(e); }
    void onDrag(engine::PointerEventData& e) override { OnDrag(e); }
    void onBeginDrag(engine::PointerEventData& e) override { OnBeginDrag(e); }
    void onEndDrag(engine::PointerEventData& e) override { OnEndDrag(e); }

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void update() override;

private:
    static void Raise(const std::shared_ptr<EventDraggable>& ev, Draggable& piece,
                      engine::PointerEventData& eventData);
};

}  // namespace Tamsel::Quillo14
