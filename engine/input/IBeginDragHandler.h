#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer pressed on this drag target moves
// past the drag threshold. Only enabled components of active objects receive it.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
