#pragma once
#include <cstdint>
#include <memory>

#include "app/games/EventIntAndPointer.h"
#include "engine/core/Component.h"
#include "engine/input/IPointerDownHandler.h"

namespace Tamsel::Quillo14 {

// One entry of a colour pallet: a press on it reports the colour number it stands for.
class PalletSticker : public engine::Component, public engine::IPointerDownHandler {
public:
    int32_t colorId = 0;
    // Absent (null) means the press is not passed on.
    std::shared_ptr<EventIntAndPointer> OnPointerDownCallBack =
        std::make_shared<EventIntAndPointer>();

    void OnPointerDown(engine::PointerEventData& eventData);

    void onPointerDown(engine::PointerEventData& eventData) override { OnPointerDown(eventData); }
};

}  // namespace Tamsel::Quillo14
