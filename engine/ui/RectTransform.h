#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine::ui {

class Canvas;

// The layout of a UI object inside its parent's rectangle: anchors (normalised corners in the
// parent's rect), a pivot (normalised point of the own rect), the pivot's offset from the anchor
// reference point (anchoredPosition) and the size beyond the anchors' spread (sizeDelta).
// Units are canvas units. The rect transform places its object by writing the x and y of the
// object's local position; the object's rotation and scale still apply around the pivot.
// Moving the object through its Transform is taken over as a change of anchoredPosition.
class RectTransform : public Component {
public:
    // The rect transform of an object, added when it has none yet.
    static RectTransform& of(GameObject& obj);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);

    // Lower-left and upper-right corners of the rect relative to the anchor corners. Setting one
    // keeps the other corner where it is.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Makes the rect this size (canvas units) with the current anchors.
    void setSizeWithCurrentAnchors(Vec2 size);

    // The rect in the object's own space: its origin is the pivot.
    Rect rect() const;
    // The parent's rect (zero-sized when the parent has no rect transform).
    Rect parentRect() const;

    // From the object's own space into the space of its root canvas (origin at the canvas
    // centre, canvas units), including the scale and rotation of every object in between.
    Affine2 localToCanvas() const;
    // Corners in root-canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> canvasCorners() const;
    // The same corners in world space (the canvas's camera world, or screen pixels for a canvas
    // without camera).
    std::array<Vec3, 4> worldCorners() const;
    // Axis-aligned bounds on the screen, pixels, origin bottom-left. Empty outside a canvas.
    Rect screenRect() const;
    // The screen point of the rect's centre, pixels, origin bottom-left.
    Vec2 screenCenter() const;
    // Whether a screen point (pixels, origin bottom-left) lies inside the rect, whatever the
    // rotation and scale on the way.
    bool containsScreenPoint(Vec2 screen) const;
    // The same for a point of the root canvas's space.
    bool containsCanvasPoint(Vec2 canvasPoint) const;

    // The nearest canvas on this object or above it, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Writes the object's local x, y from the layout. Recursive also lays out the descendants,
    // whose anchors depend on this rect.
    void applyLayout(bool recursive = false);

    void awake() override;

private:
    friend class Canvas;
    void adoptTransformMove() const;
    void changed(bool sizeChanged);
    bool drivenByCanvas() const;
    // Where this object sits among the canvases, found again when the trees change shape: the
    // object with the root canvas at or above it (null: none), and whether that is this one.
    struct Place {
        uint64_t version = 0;
        const GameObject* rootObject = nullptr;
        bool driven = false;
    };
    const Place& place() const;

    mutable Place place_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // The local x, y this component last wrote; a difference is a move made through Transform.
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

}  // namespace engine::ui
