#include "app/ui/UguiFitDesignScale.h"

#include <algorithm>

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

std::optional<UguiFitDesignScale::Fit> UguiFitDesignScale::FittedArea(
    engine::GameObject& inCanvas) {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    auto* canvas = engine::ui::RectTransform::of(inCanvas).canvas();
    if (!gm || !canvas) return std::nullopt;
    canvas = canvas->rootCanvas();
    const engine::Vec2 size = canvas->size();
    const float w = size.x * (gm->fitRectAnchorMax.x - gm->fitRectAnchorMin.x);
    const float h = size.y * (gm->fitRectAnchorMax.y - gm->fitRectAnchorMin.y);
    if (w <= 0 || h <= 0) return std::nullopt;
    return Fit{{w, h}, std::min({1.f, w / kDesignWidth, h / kDesignHeight})};
}

void UguiFitDesignScale::FitSize() {
    if (const auto fit = FittedArea(gameObject()))
        transform().setLocalScale({fit->scale, fit->scale, 1});
}
