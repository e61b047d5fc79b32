#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by a Component that wants to know when a pointer is released over the same click
// handler it pressed. Only enabled components of active objects receive it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
