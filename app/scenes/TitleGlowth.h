#pragma once
#include <functional>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace Tamsel::Quillo14 {
class TitleController;
class UguiCanvasGlowth;
}  // namespace Tamsel::Quillo14

namespace Tamsel::Quillo14::scenes {

// The growth pieces of the title scene. Paths (below Title/TitleController/Canvas/):
//
//   CanvasGameSelect/Glowth/Glowth0 … Glowth7            the stage pictures, one active
//   CanvasGlowth/GlowthAnimation1 … GlowthAnimation7     one scene per stage reached
//     …/Mask/Inner/Before, After, After/c, After/d (After/d2 at 5, After/e, After/e2 at 7)
//
// and, as a root of the scene: Title/CanvasReviewDialog/Dialog/Frame/ButtonYes, ButtonLater.

// The eight stage pictures at the foot of the game select.
std::vector<engine::Ref<engine::GameObject>> BuildGameSelectGlowthes(engine::GameObject* select);
// The growth layer, above the game select.
UguiCanvasGlowth* BuildGlowthCanvas(engine::GameObject* canvas, bool ja);
// What the scene of reaching stage `level` (1 … 7) is built with: pictures without text and
// the one with (its banner), to paint ahead.
void GlowthStagePictures(int level, bool ja, std::vector<std::function<art::SpritePtr()>>& textless,
                         std::vector<std::function<art::SpritePtr()>>& withText);
// The pictures the review request is built with (none has text), to paint ahead.
void ReviewDialogPictures(std::vector<std::function<art::SpritePtr()>>& textless);
// The review request, addressed to the parent; inactive until asked for.
engine::GameObject* BuildReviewDialog(engine::Scene& scene, engine::Ref<TitleController> controller,
                                      bool ja);

}  // namespace Tamsel::Quillo14::scenes
