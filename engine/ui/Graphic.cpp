/*
 * Binds a graphic to the rect transform on its object, which answers for its area and canvas, and
 * mixes its final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::awake() {
    RectTransform::of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    // A cached rect transform that is awaiting destruction is not reused; the lookup runs again.
    if (RectTransform* rt = rt_.get(); rt && !rt->destroyRequested()) return *rt;
    RectTransform& rt = RectTransform::of(gameObject());
    rt_ = &rt;
    return rt;
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

Color Graphic::drawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha};
}

bool Graphic::hitTest(Vec2 canvasPoint) const {
    return rectTransform().containsCanvasPoint(canvasPoint);
}

}  // namespace engine::ui
