#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer goes down over the object (or a
// child without its own handler). Only enabled components of active objects receive it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
