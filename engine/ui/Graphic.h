#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Affine2.h"

namespace engine {
class Rasterizer;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// What a graphic gets to draw itself: the target, the map from its own space (the rect
// transform's space, y up) to the target's pixel grid (origin top-left), the alpha of the canvas
// groups above it, and how many target pixels one canvas unit covers.
struct GraphicDrawContext {
    Rasterizer& raster;
    Affine2 localToPixels;
    float groupAlpha = 1;
    float pixelsPerUnit = 1;
};

// Something drawn in a rect transform's rect: a colour, whether pointer hits stop on it, and the
// drawing itself. The base draws nothing; subclasses fill the rect.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // A second colour multiplied in, owned by the button that drives this graphic, so that its
    // pressed and disabled looks never overwrite the colour the app set.
    Color tintColor() const { return tint_; }
    void setTintColor(Color c) { tint_ = c; }
    // Colour × tint × canvas-group alpha: what the pixels get.
    Color drawColor(float groupAlpha) const;

    RectTransform& rectTransform() const;
    // The nearest enabled canvas above (or on) the object; null outside any canvas.
    Canvas* canvas() const;

    // Whether a point of the root canvas's space is on this graphic: inside its rect.
    virtual bool hitTest(Vec2 canvasPoint) const;
    virtual void draw(const GraphicDrawContext&) {}

    void awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    mutable Ref<RectTransform> rt_;  // looked up once: drawing asks for it every frame
};

}  // namespace engine::ui
