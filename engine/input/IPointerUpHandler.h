#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer that pressed this object is released
// (wherever it is). Only enabled components of active objects receive it.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
