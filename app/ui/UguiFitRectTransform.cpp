#include "app/ui/UguiFitRectTransform.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

void UguiFitRectTransform::awake() {
    listen();
}

void UguiFitRectTransform::start() {
    if (!listener_) listen();
}

void UguiFitRectTransform::listen() {
    FitSize();
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm || !gm->FitSizeCallBack) return;
    engine::Ref<UguiFitRectTransform> self(this);
    listener_ = gm->FitSizeCallBack->add([self] {
        if (self) self->FitSize();
    });
}

void UguiFitRectTransform::onDestroy() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (listener_ && gm && gm->FitSizeCallBack) gm->FitSizeCallBack->remove(listener_);
    listener_ = 0;
}

void UguiFitRectTransform::FitSize() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm) return;
    auto& rt = engine::ui::RectTransform::of(gameObject());
    rt.setAnchors(gm->fitRectAnchorMin, gm->fitRectAnchorMax);
}
