/*
 * Finds the title scene's pictures by path and registers each with one QuietLife component on the
 * canvas, together with its motion and numbers. It has to run after the screens are built, because
 * a picture that is not found is skipped silently and simply stays still.
 */
#include "app/scenes/TitleLife.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/TitleLayout.h"
#include "app/scenes/art/ArtLife.h"
#include "app/ui/QuietLife.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {

using engine::ui::RectTransform;
using Motion = QuietLife::Motion;

QuietLife* AddTitleLife(engine::GameObject& canvas) {
    auto* life = canvas.addComponent<QuietLife>();
    // Gives null for a missing path, which each caller tests before adding a motion.
    auto rect = [&](const char* path) -> RectTransform* {
        engine::GameObject* obj = canvas.find(path);
        return obj ? &RectTransform::of(*obj) : nullptr;
    };
    if (auto* r = rect("Cloud1")) life->add(*r, Motion::Drift, 18, 14);
    if (auto* r = rect("Cloud2")) life->add(*r, Motion::Drift, 18, 11, 0.4f);

    auto layerOf = [&](const char* path) -> engine::ui::CanvasGroup* {
        engine::GameObject* obj = canvas.find(path);
        return obj ? obj->getComponent<engine::ui::CanvasGroup>() : nullptr;
    };
    // Looked up once and shared by the title's sun, mascot, eyes and start button; it is null when
    // the layer is missing or has no canvas group.
    auto* titleLayer = layerOf("CanvasTitle");
    if (auto* r = rect("CanvasTitle/Sun")) life->add(*r, Motion::Breathe, 0.025f, 4, 0, titleLayer);
    if (auto* r = rect("CanvasGameSelect/Sun"))
        life->add(*r, Motion::Breathe, 0.025f, 4, 0, layerOf("CanvasGameSelect"));
    if (engine::GameObject* mascot = canvas.find("CanvasTitle/Mascot")) {
        auto& mascotRT = RectTransform::of(*mascot);
        life->add(mascotRT, Motion::Bob, 10, 1.8f, 0, titleLayer);
        // The closed eyes lie over the open ones and bob with them.
        auto* blink = image(mascot, "Blink", art::MascotBlink(), {0, 0}, TitleLayout::kMascotSize);
        // The image itself is passed along with its rect here, unlike for the other motions.
        life->add(blink->rectTransform(), Motion::Blink, 0.16f, 3.7f, 0.5f, titleLayer, blink);
    }
    if (auto* r = rect("CanvasTitle/ButtonStart"))
        life->add(*r, Motion::Breathe, 0.035f, 1.6f, 0, titleLayer);
    return life;
}

}  // namespace Tamsel::Quillo14::scenes
