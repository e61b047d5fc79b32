/*
 * Copies the manager's fitted-area anchors onto the object's rect transform; without a manager the
 * anchors stay as they are.
 */
#include "app/ui/UguiFitRectTransform.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UguiFitRectTransform::FitSize() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm) return;
    auto& rt = engine::ui::RectTransform::of(gameObject());
    rt.setAnchors(gm->fitRectAnchorMin, gm->fitRectAnchorMax);
}
