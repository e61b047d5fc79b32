#pragma once
#include <memory>
#include <vector>

#include "engine/input/Raycaster.h"

namespace engine {

class Camera;
class FrameGatherer;

// Put it on a camera's object (the main camera): pointer events then reach the 2D colliders the
// camera shows. A screen point on the camera's target is turned into a world point by that camera
// and every collider containing it is a hit (Physics2D::overlapPoint). Sort keys follow what is
// drawn on top: sortingOrder = the order of the outermost sorting group around the hit object, else
// of the object's sprite renderer; depth = the renderer's place in the camera's draw sequence
// (later drawn = higher). An object without a sprite renderer gets depth -1 (below drawn ones of
// the same order). Distance is the object's z in front of the camera.
class Physics2DRaycaster : public Raycaster {
public:
    Physics2DRaycaster();
    ~Physics2DRaycaster() override;
    RaycastKind kind() const override { return RaycastKind::World; }
    void raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) override;
    // The camera of this object, or null.
    Camera* eventCamera() const;

private:
    // The draw sequence, kept while the trees keep their shape: a drag raycasts on every move.
    std::unique_ptr<FrameGatherer> frame_;
};

}  // namespace engine
