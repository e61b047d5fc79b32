#pragma once
#include "engine/core/Component.h"

// Base of the components that follow the manager's fitted area: each applies it once it is
// created and again whenever the manager fits the screen anew (FitSizeCallBack); a destroyed
// one stops listening.
class UguiFitListener : public engine::Component {
public:
    void awake() override;
    // Objects built with the manager in one builder may awake before it: they join here.
    void start() override;
    void onDestroy() override;
    virtual void FitSize() = 0;

private:
    void listen();
    int listener_ = 0;
};
