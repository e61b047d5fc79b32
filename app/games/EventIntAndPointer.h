#pragma once
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"

namespace Tamsel::Quillo14 {

// Listeners get a number (a pallet's colour) and the pointer event that carried it.
class EventIntAndPointer : public engine::Event<int, engine::PointerEventData&> {};

}  // namespace Tamsel::Quillo14
