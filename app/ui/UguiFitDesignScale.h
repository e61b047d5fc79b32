#pragma once
#include <optional>

#include "app/ui/UguiFitListener.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// For a layer laid out around its centre on the 1080 × 1920 design: shrinks it evenly (never
// grows it) so that the whole design fits the fitted area, which the banner band and the safe
// area make shorter than the screen. Put it beside a UguiFitRectTransform.
class UguiFitDesignScale : public UguiFitListener {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    void FitSize() override;

    // The fitted area of the root canvas `inCanvas` lies in (canvas units) and the shrink that
    // makes the design fit it; none before the manager or the canvas is there, or while the
    // area is empty.
    struct Fit {
        engine::Vec2 area;
        float scale;
    };
    static std::optional<Fit> FittedArea(engine::GameObject& inCanvas);
};
