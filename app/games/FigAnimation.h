#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteMask.h"

// The shadows of a shape piece: sprites that show only inside the piece's sprite mask. Stepping
// the mask's alpha cutoff from 1 (nothing inside) to 0 (the whole mask) over five frames lets the
// shadows grow in from the middle as the piece is lifted, and the reverse takes them away when it
// lands.
class FigAnimation : public engine::Component {
public:
    // The cutoffs of one step each, from hidden to shown.
    static constexpr float steps[5] = {1.f, 0.75f, 0.5f, 0.25f, 0.f};

    engine::Ref<engine::SpriteMask> mask;

    // Each starts its routine unless the mask is already there; neither stops the other.
    void ShowShadows();
    void HideShadows();

private:
    engine::Routine _ShowShadows();
    engine::Routine _HideShadows();
};
