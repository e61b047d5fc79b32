#include "app/ui/UguiSplash.h"

#include <cmath>

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

void UguiSplash::update() {
    if (leaving_) return;
    const float dt = world().time().unscaledDeltaTime;
    if (GameManager::AlreadyLoadSceneByPrefix("Game")) {
        // A game opened at start-up shows no title to hand over to: gone at once.
        leaving_ = true;
        world().destroy(&gameObject());
        return;
    }
    if (GameManager::AlreadyLoadSceneByPrefix("Title")) {
        // The title is up below (its logo and mascot where the splash has them): the child
        // touches it from now on, and the splash fades off it at once.
        if (gr) gr->setEnabled(false);
        leaving_ = true;
        if (!cg) {
            world().destroy(&gameObject());
            return;
        }
        engine::Ref<engine::GameObject> self(&gameObject());
        engine::ui::UiTweens::fade(*cg, 0, kLeaveSeconds).onComplete([self] {
            if (self) self->world().destroy(self.get());
        });
        return;
    }
    world().requestNextFrame();
    // In whole steps: the mark reads as turning and changes only ten times a second.
    const float before = std::floor(turned_ / kStepSeconds);
    turned_ += dt;
    const float steps = std::floor(turned_ / kStepSeconds);
    if (mark && steps != before)
        mark->transform().setLocalEulerAngles({0, 0, -45.f * std::fmod(steps, 8.f)});
}

}  // namespace Tamsel::Quillo14
