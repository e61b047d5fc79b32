/*
 * Keeps the rect's top edge at the bottom of the game manager's fitted area; without a manager the
 * anchors stay unchanged.
 */
#include "app/ui/UguiBannerRectTransform.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UguiBannerRectTransform::FitSize() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm) return;
    auto& rt = engine::ui::RectTransform::of(gameObject());
    rt.setAnchors({0, 0}, {1, gm->fitRectAnchorMin.y});
}
