#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Affine2.h"
#include "engine/render/Camera.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, in screen pixels
    ScreenSpaceCamera,   // drawn by its world camera (the UI camera), placed in its view
};

// The root of a UI tree. A root canvas covers the whole target of its camera (or the screen):
// its rect is the target's size divided by the scale factor, centred on the canvas origin.
// Canvases under another canvas are nested: they draw with the root's geometry, inline in the
// hierarchy, unless overrideSorting gives them a sorting order of their own.
class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    Camera* worldCamera() const { return camera_.get(); }
    void setWorldCamera(Camera* cam);
    // The camera that draws the canvas and converts its screen points; null for an overlay
    // canvas or one whose camera is missing (both behave as overlay).
    Camera* eventCamera() const;
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on);
    // Distance of the canvas plane in front of its camera (world units).
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // The canvas whose sorting order this one draws with: itself when root or overriding,
    // else the nearest such canvas above it.
    const Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder(); }

    // Canvas units per pixel, inverted: the CanvasScaler's factor when the root has an enabled
    // one, else the value set here (1 by default).
    float scaleFactor() const;
    void setScaleFactor(float f);
    // Size of the target in pixels (the camera's, else the render system's screen), and of the
    // root canvas in canvas units.
    Vec2 pixelSize() const;
    Vec2 size() const;

    // Root-canvas space (origin at the centre) ↔ screen pixels (origin bottom-left).
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    // Root-canvas space → the rasterizer's grid of a target this size (origin top-left, y down).
    Affine2 canvasToPixels(int targetWidth, int targetHeight) const;

    // Sizes the root rect from the target and scaler, places the canvas object in the camera's
    // world, and lays out every rect transform below. Setters here and on the scaler call it;
    // the UI system calls it once a frame for changes of the screen or the camera. The layout
    // is only walked again when the root's size or place or the scene trees changed since the
    // last walk (a rect transform's own setters lay it out at once).
    void refresh();

    void awake() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> camera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.f;
    float scaleFactor_ = 1.f;
    // The scaler and rect transform on this canvas's object: asked on every layout check and
    // raycast, looked up again when the trees change shape.
    const CanvasScaler* scaler() const;
    RectTransform& rect();

    // The root canvas, found again when the trees change shape.
    mutable const Canvas* root_ = nullptr;
    mutable uint64_t rootVersion_ = 0;
    mutable Ref<CanvasScaler> scaler_;
    mutable uint64_t scalerVersion_ = ~uint64_t{0};  // never a version seen
    Ref<RectTransform> rect_;
    uint64_t rectVersion_ = 0;
    // What the last layout walk went by.
    struct LaidOut {
        uint64_t version = 0;
        Vec2 size, scale;
        Vec3 position;
        float rotation = 0;
        bool operator==(const LaidOut&) const = default;
    } laidOut_;
};

}  // namespace engine::ui
