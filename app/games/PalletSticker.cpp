#include "app/games/PalletSticker.h"

namespace Tamsel::Quillo14 {

void PalletSticker::OnPointerDown(engine::PointerEventData& eventData) {
    // A listener may drop the event object while it runs; keep it alive for the raise.
    if (std::shared_ptr<EventIntAndPointer> ev = OnPointerDownCallBack)
        ev->raise(colorId, eventData);
}

}  // namespace Tamsel::Quillo14
