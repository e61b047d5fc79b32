#include "app/scenes/BannerBand.h"

#include "app/scenes/SceneKit.h"
#include "app/ui/UguiBannerRectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {
namespace {
constexpr int kBandOrder = 90;  // above title (0) and game (10) canvases, below the curtain
}

void BuildBannerBand(engine::Scene& scene, engine::Camera* uiCamera) {
    auto* obj = scene.createRoot("CanvasBanner");
    rootCanvas(obj, uiCamera, kBandOrder);
    // Draws nothing: the screen's own ground shows through until a banner covers it (the ad
    // layer draws above everything); it only keeps touches off what lies under the banner.
    auto* band = obj->createChild("BannerBand");
    engine::ui::RectTransform::of(*band);
    band->addComponent<engine::ui::EmptyGraphic>()->setRaycastTarget(true);
    band->addComponent<UguiBannerRectTransform>();
}

}  // namespace Tamsel::Quillo14::scenes
