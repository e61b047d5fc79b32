#pragma once
#include "app/ui/UguiFitListener.h"

// Stretches its rect transform over the fitted area of the screen (inside the safe area, above
// the banner band), and again whenever the manager fits the screen anew.
class UguiFitRectTransform : public UguiFitListener {
public:
    void FitSize() override;
};
