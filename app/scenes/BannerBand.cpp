/*
 * Puts a cream, touch-catching image on a root canvas of its own; the image starts at zero size,
 * and the thin line along its top is its child, so it follows the band's rect.
 */
#include "app/scenes/BannerBand.h"

#include "app/scenes/SceneKit.h"
#include "app/ui/UguiBannerRectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {
namespace {
constexpr int kBandOrder = 90;  // above title (0) and game (10) canvases, below the curtain
}

void BuildBannerBand(engine::Scene& scene, engine::Camera* uiCamera) {
    auto* obj = scene.createRoot("CanvasBanner");
    rootCanvas(obj, uiCamera, kBandOrder);
    auto* band = image(obj, "BannerBand", nullptr, {0, 0}, {0, 0});
    band->setColor(engine::Color::rgb(255, 250, 238));
    band->setRaycastTarget(true);
    band->gameObject().addComponent<UguiBannerRectTransform>();
    auto* rule = image(&band->gameObject(), "Rule", nullptr, {0, 0}, {0, 6}, {0.5f, 1});
    auto& rt = rule->rectTransform();
    // Anchored to both top corners, the rule's width of 0 means exactly the band's width, whatever
    // that becomes.
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});
    rule->setColor(engine::Color::rgb(240, 214, 170));
}

}  // namespace Tamsel::Quillo14::scenes
