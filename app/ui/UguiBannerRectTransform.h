#pragma once
#include "app/ui/UguiFitListener.h"

// Stretches its rect transform over the band below the fitted area, full width from the bottom
// edge of the screen: where the banner, its margin and the bottom inset are.
class UguiBannerRectTransform : public UguiFitListener {
public:
    void FitSize() override;
};
