#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

// A component that finds what lies under a screen point: the graphic raycaster of a canvas (UI),
// the 2D raycaster of the main camera (colliders). The EventSystem finds every Raycaster
// component of the loaded scenes by itself whenever it needs a raycast; nothing has to register.
// Only raycasters that are enabled on active objects take part.
class Raycaster : public Component {
public:
    // Ui for graphics of canvases, World for colliders; stamped on every hit of this raycaster.
    virtual RaycastKind kind() const = 0;
    // Appends the hits under eventData.position (screen pixels, origin bottom-left) with their
    // sort keys; the order among them does not matter, the EventSystem sorts all hits.
    virtual void raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) = 0;
};

}  // namespace engine
