#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer of a drag that began on this object
// is released. Only enabled components of active objects receive it.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
