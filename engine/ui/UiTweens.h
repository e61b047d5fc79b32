#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI properties, made by the tween manager of the component's world. Each targets
// the component's scene object, so it is killed with it; a component destroyed on its own
// before its object is simply no longer touched.
class UiTweens {
public:
    // A canvas group's alpha.
    static Tween fade(CanvasGroup& group, float to, float duration);
    // A graphic's colour alpha, or its whole colour.
    static Tween fade(Graphic& graphic, float to, float duration);
    static Tween color(Graphic& graphic, Color to, float duration);
    // A rect transform's anchored position, or one axis of it.
    static Tween anchorPos(RectTransform& rt, Vec2 to, float duration);
    static Tween anchorPosX(RectTransform& rt, float x, float duration);
    static Tween anchorPosY(RectTransform& rt, float y, float duration);
};

}  // namespace engine::ui
