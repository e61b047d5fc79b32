#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets the scale factor of the root canvas on its object: constant, or following the screen
// against a reference resolution (the 1080 × 1920 portrait design by default).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode m);
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r);
    ScreenMatchMode screenMatchMode() const { return match_mode_; }
    void setScreenMatchMode(ScreenMatchMode m);
    // 0 follows the width, 1 the height; between them the factors blend logarithmically.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    // ConstantPixelSize only.
    float scaleFactor() const { return constant_; }
    void setScaleFactor(float f);
    // Sprite pixels per canvas unit at native size (images' setNativeSize).
    float referencePixelsPerUnit() const { return refPpu_; }
    void setReferencePixelsPerUnit(float v) { refPpu_ = v > 0 ? v : 100.f; }

    // The factor for a target of this pixel size.
    float scaleFactorFor(Vec2 screenPixels) const;
    // Blend of the width and height factors: 2^lerp(log2(w/rw), log2(h/rh), match).
    static float matchFactor(Vec2 screen, Vec2 reference, float match);

    void awake() override { refreshCanvas(); }
    void onEnable() override { refreshCanvas(); }
    void onDisable() override { refreshCanvas(); }

private:
    void refreshCanvas();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    ScreenMatchMode match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float constant_ = 1;
    float refPpu_ = 100;
};

}  // namespace engine::ui
