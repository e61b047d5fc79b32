#pragma once
#include "engine/core/Component.h"

// Stretches its rect transform over the band below the fitted area, full width from the bottom
// edge of the screen: where the banner, its margin and the bottom inset are.
class UguiBannerRectTransform : public engine::Component {
public:
    void awake() override;
    // Objects built with the manager in one builder may awake before it: they join here.
    void start() override;
    void onDestroy() override;
    void FitSize();

private:
    void listen();
    int listener_ = 0;
};
