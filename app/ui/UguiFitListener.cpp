/*
 * Subscribes FitSize to the manager's callback, from awake or, when that could not, from start,
 * and unsubscribes on destruction.
 */
#include "app/ui/UguiFitListener.h"

#include "app/core/GameManager.h"
#include "engine/core/Ref.h"

void UguiFitListener::awake() {
    listen();
}

void UguiFitListener::start() {
    // A non-zero id means awake has subscribed; listening again would lose that id and leave its
    // callback in place.
    if (!listener_) listen();
}

void UguiFitListener::listen() {
    FitSize();
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm || !gm->FitSizeCallBack) return;
    engine::Ref<UguiFitListener> self(this);
    listener_ = gm->FitSizeCallBack->add([self] {
        if (self) self->FitSize();
    });
}

void UguiFitListener::onDestroy() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (listener_ && gm && gm->FitSizeCallBack) gm->FitSizeCallBack->remove(listener_);
    listener_ = 0;
}
