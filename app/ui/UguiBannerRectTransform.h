#pragma once
#include "engine/core/Component.h"

// Stretches its rect transform over the band below the fitted area, full width from the bottom
// edge of the screen: where the banner, its margin and the bottom inset are.
class UguiBannerRectTransform : public engine::Component {
public:
    void awake() override;
    void onDestroy() override;
    void FitSize();

private:
    int listener_ = 0;
};
