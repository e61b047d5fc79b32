/*
 * Scales the object by the tighter of the two ratios between the fitted part of the root canvas
 * and the design size.
 */
#include "app/ui/UguiFitDesignScale.h"

#include <algorithm>

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void UguiFitDesignScale::FitSize() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    auto* canvas = engine::ui::RectTransform::of(gameObject()).canvas();
    if (!gm || !canvas) return;
    canvas = canvas->rootCanvas();
    const engine::Vec2 size = canvas->size();
    const float w = size.x * (gm->fitRectAnchorMax.x - gm->fitRectAnchorMin.x);
    const float h = size.y * (gm->fitRectAnchorMax.y - gm->fitRectAnchorMin.y);
    if (w <= 0 || h <= 0) return;
    // A fitted area of 1080 × 1728 gives min(1, 1, 0.9) = 0.9; the leading 1 keeps a larger area
    // from enlarging the layer.
    const float s = std::min({1.f, w / kDesignWidth, h / kDesignHeight});
    transform().setLocalScale({s, s, 1});
}
