#pragma once
#include "app/ui/UguiFitListener.h"

// For a layer laid out around its centre on the 1080 × 1920 design: shrinks it evenly (never
// grows it) so that the whole design fits the fitted area, which the banner band and the safe
// area make shorter than the screen. Put it beside a UguiFitRectTransform.
class UguiFitDesignScale : public UguiFitListener {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    void FitSize() override;
};
