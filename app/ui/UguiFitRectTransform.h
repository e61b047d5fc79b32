#pragma once
#include "engine/core/Component.h"

// Stretches its rect transform over the fitted area of the screen (inside the safe area, above
// the banner band), and again whenever the manager fits the screen anew.
class UguiFitRectTransform : public engine::Component {
public:
    void awake() override;
    void onDestroy() override;
    void FitSize();

private:
    int listener_ = 0;
};
