/*
 * Derives a canvas's scale factor from the screen size and a reference resolution, or returns a
 * constant. The setters store their value before refreshing the canvas on the same object, because
 * that refresh asks an enabled scaler on the root for its factor again.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void CanvasScaler::setReferenceResolution(Vec2 r) {
    // A size without two positive sides is ignored and the previous one kept, as scaleFactorFor()
    // divides by both.
    if (r.x > 0 && r.y > 0) reference_ = r;
    refreshCanvas();
}

void CanvasScaler::setUiScaleMode(ScaleMode m) {
    mode_ = m;
    refreshCanvas();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode m) {
    match_mode_ = m;
    refreshCanvas();
}

void CanvasScaler::setMatchWidthOrHeight(float m) {
    match_ = clamp01(m);
    refreshCanvas();
}

void CanvasScaler::setScaleFactor(float f) {
    constant_ = f > 0 ? f : 1.f;
    refreshCanvas();
}

// The canvas's geometry depends on the factor: lay it out again at once.
void CanvasScaler::refreshCanvas() {
    if (auto* c = gameObject().getComponent<Canvas>()) c->refresh();
}

float CanvasScaler::matchFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    // Blending logarithms lets opposite ratios cancel: a screen twice as wide and half as high
    // gives 1 and -1, so a match of 0.5 yields 2^0 = 1, where a plain average would give 1.25.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(lerp(logW, logH, clamp01(match)));
}

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
    if (screen.x <= 0 || screen.y <= 0) return 1.f;
    // For a 1000 x 1000 reference on a 2000 x 1000 screen, Expand picks 1 and the canvas measures
    // 2000 x 1000, no smaller than the reference on either axis. Shrink picks 2, giving 1000 x
    // 500, no larger on either.
    switch (match_mode_) {
        case ScreenMatchMode::Expand:
            return std::min(screen.x / reference_.x, screen.y / reference_.y);
        case ScreenMatchMode::Shrink:
            return std::max(screen.x / reference_.x, screen.y / reference_.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    return matchFactor(screen, reference_, match_);
}

}  // namespace engine::ui
