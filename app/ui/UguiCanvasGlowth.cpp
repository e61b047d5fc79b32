/*
 * Plays one growth scene and then closes the layer. ShowGlowthAnimation() starts the scene, whose
 * end calls AnimationCallBack(), which fades the layer out and raises OnClose. The callbacks hold
 * a checked reference, since they may run after the layer is gone.
 */
#include "app/ui/UguiCanvasGlowth.h"

#include "app/ui/GlowthAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tamsel::Quillo14 {

void UguiCanvasGlowth::ShowGlowthAnimation(int index) {
    engine::Ref<UguiCanvasGlowth> self(this);
    auto callback = [self] {
        if (self) self->AnimationCallBack();
    };
    GlowthAnimation* entry = nullptr;
    // Stages count from 1: index 3 picks entry 2, while 0 or an index past the end leaves entry
    // null.
    if (index >= 1 && static_cast<size_t>(index) <= GlowthAnimations.size())
        entry = GlowthAnimations[static_cast<size_t>(index) - 1].get();
    if (!entry) {
        // No scene for this stage: the layer still closes, so the title goes on.
        engine::Log::warn("UguiCanvasGlowth: no animation for level {}", index);
        callback();
        return;
    }
    for (auto& other : GlowthAnimations)
        if (other && other.get() != entry) other->gameObject().setActive(false);
    entry->gameObject().setActive(true);
    entry->Animation(index, callback);
}

void UguiCanvasGlowth::AnimationCallBack() {
    engine::Ref<UguiCanvasGlowth> self(this);
    HideWithAnimation(kHideDelay, [self] {
        if (self) self->OnClose.raise();
    });
}

}  // namespace Tamsel::Quillo14
