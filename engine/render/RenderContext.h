#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class Camera;
class World;

// What a render pass gets: the rasterizer of the target being drawn (the screen or a camera's
// off-screen target) and the camera it is drawing for (null for the overlay stage, drawn after
// every camera: screen-space canvases without a camera).
struct RenderContext {
    World& world;
    Camera* camera;
    Rasterizer& rasterizer;
    int width;  // target pixels
    int height;
    // Screen points (origin bottom-left, y up) → target pixels (origin top-left).
    Affine2 screenToPixels() const { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }
};

}  // namespace engine
