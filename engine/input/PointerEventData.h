#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerButton.h"
#include "engine/input/RaycastResult.h"

namespace engine {

// One pointer event as handlers see it. Handlers get a snapshot: changing it does not steer the
// dispatch. Positions are screen pixels with the origin at the bottom-left corner.
struct PointerEventData {
    // Mouse pointers use negative ids, one per button (-1 left, -2 right, -3 middle); touches use
    // their finger id (0, 1, ...).
    static constexpr int mousePointerId(PointerButton b) {
        return b == PointerButton::Right ? -2 : (b == PointerButton::Middle ? -3 : -1);
    }

    int pointerId = 0;
    PointerButton button = PointerButton::Left;  // never Touch: touches read as Left
    bool isTouch = false;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event of this pointer

    Ref<GameObject> pointerPress;     // the object that received pointer down (holds the press)
    Ref<GameObject> rawPointerPress;  // the object hit at press time
    Ref<GameObject> pointerDrag;      // the object handling the drag, chosen at press time
    Ref<GameObject> pointerClick;     // the click handler chosen at press time
    bool dragging = false;            // a drag has begun
    bool eligibleForClick = false;
    int clickCount = 0;    // consecutive clicks on the same object (a double tap reads 2)
    double clickTime = 0;  // unscaled time of the last press

    RaycastResult pointerCurrentRaycast;  // the topmost hit under position (may be invalid)
    RaycastResult pointerPressRaycast;    // the topmost hit at press time

    // The primary pointer: the left mouse button or a touch.
    bool isPrimary() const { return button == PointerButton::Left; }
};

}  // namespace engine
