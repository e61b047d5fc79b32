#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking down +z from its transform's position (x, y; z-rotation turns
// the view). orthographicSize is half the view height in world units (9.6 for the 1080 × 1920
// design at 100 pixels per unit); the width follows the target's aspect.
//
// Screen points are pixels of the camera's target with the origin at the BOTTOM-left and y up;
// z of a screen point is the distance in front of the camera (world z − camera z).
//
// Cameras draw in ascending depth. A camera draws the sprite renderers whose layer bit is in its
// cullingMask (a UI camera sets it to 0 and draws only the passes registered for it).
class Camera : public Component {
public:
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(uint32_t m) { cullingMask_ = m; }
    bool drawsWorld() const { return cullingMask_ != 0; }

    // Off-screen target; null draws to the screen. A camera with a target draws into it every
    // drawn frame, before the screen cameras.
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<Texture> t) { target_ = std::move(t); }

    // The target's size in pixels (the screen's when there is no target texture).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Pixels per world unit on the target.
    float pixelsPerUnit() const;
    // Half extents of the view in world units.
    Vec2 halfExtents() const;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Viewport: (0, 0) bottom-left to (1, 1) top-right of the target.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    // World (x, y) → pixel of a target of the given size, rows top first (the rasterizer's grid).
    Affine2 worldToPixels(int targetWidth, int targetHeight) const;

private:
    Vec2 viewCentre() const;
    float viewRotation() const;

    float orthographicSize_ = 9.6f;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_ = Color::rgb(49, 77, 121);
    uint32_t cullingMask_ = ~0u;
    std::shared_ptr<Texture> target_;
};

}  // namespace engine
