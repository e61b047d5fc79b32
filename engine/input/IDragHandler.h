#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer moves while a drag on this object is
// under way. Only enabled components of active objects receive it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
