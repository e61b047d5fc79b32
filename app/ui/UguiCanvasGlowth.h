#pragma once
#include <vector>

#include "app/ui/UguiCanvas.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tamsel::Quillo14 {

class GlowthAnimation;

// The full-screen growth layer: plays the scene of the stage just reached, then fades away by
// itself (2 s after the scene, over the base's 0.6 s) and raises OnClose.
class UguiCanvasGlowth : public UguiCanvas {
public:
    static constexpr float kHideDelay = 2.f;

    engine::Event<> OnClose;
    // Entry n − 1 plays the growth to stage n.
    std::vector<engine::Ref<GlowthAnimation>> GlowthAnimations;

    // `index` is the new stage, 1 to the number of entries.
    void ShowGlowthAnimation(int index);
    void AnimationCallBack();
};

}  // namespace Tamsel::Quillo14
