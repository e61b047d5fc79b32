#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::awake() { RectTransform::of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

Color Graphic::drawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha};
}

bool Graphic::hitTest(Vec2 screenPoint) const {
    return rectTransform().containsScreenPoint(screenPoint);
}

}  // namespace engine::ui
