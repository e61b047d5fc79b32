#include "app/ui/UguiBannerRectTransform.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

void UguiBannerRectTransform::awake() {
    listen();
}

void UguiBannerRectTransform::start() {
    if (!listener_) listen();
}

void UguiBannerRectTransform::listen() {
    FitSize();
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm || !gm->FitSizeCallBack) return;
    engine::Ref<UguiBannerRectTransform> self(this);
    listener_ = gm->FitSizeCallBack->add([self] {
        if (self) self->FitSize();
    });
}

void UguiBannerRectTransform::onDestroy() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (listener_ && gm && gm->FitSizeCallBack) gm->FitSizeCallBack->remove(listener_);
    listener_ = 0;
}

void UguiBannerRectTransform::FitSize() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm) return;
    auto& rt = engine::ui::RectTransform::of(gameObject());
    rt.setAnchors({0, 0}, {1, gm->fitRectAnchorMin.y});
}
