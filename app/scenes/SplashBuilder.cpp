/*
 * Builds the splash canvas from back to front: sky, logo, mascot and loading mark, then the
 * component that runs it.
 */
#include "app/scenes/SplashBuilder.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/TitleLayout.h"
#include "app/scenes/art/ArtLife.h"
#include "app/ui/UguiSplash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {

UguiSplash* BuildSplash(engine::Scene& scene, engine::Camera* ui, int order, bool japanese) {
    auto* obj = scene.createRoot("CanvasSplash");
    rootCanvas(obj, ui, order);
    obj->addComponent<engine::ui::CanvasGroup>();
    auto* sky = image(obj, "Sky", art::Sky(), {0, 0}, {0, 0});
    // image() made the sky with no size at the centre; stretching replaces its anchors and size so
    // that it covers the whole canvas.
    stretch(sky->rectTransform());
    sky->setRaycastTarget(true);  // nothing below is touched before the title is there
    image(obj, "Logo", art::TitleLogo(japanese), TitleLayout::kLogoPos, TitleLayout::kLogoSize);
    image(obj, "Mascot", art::Mascot(), TitleLayout::kMascotPos, TitleLayout::kMascotSize);
    auto* mark = image(obj, "LoadingMark", art::LoadingMark(), {0, -330}, {140, 140});
    auto* splash = obj->addComponent<UguiSplash>();
    // The splash gets the mark's object directly and need not look it up by name.
    splash->mark = &mark->gameObject();
    return splash;
}

}  // namespace Tamsel::Quillo14::scenes
