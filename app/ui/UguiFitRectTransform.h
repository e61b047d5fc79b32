#pragma once
#include "engine/core/Component.h"

// Stretches its rect transform over the fitted area of the screen (inside the safe area, above
// the banner band), and again whenever the manager fits the screen anew.
class UguiFitRectTransform : public engine::Component {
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
