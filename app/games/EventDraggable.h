#pragma once
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"

namespace Tamsel::Quillo14 {

class Draggable;

// Listeners get the piece and the pointer event that reached it. A scene wires listeners when it
// builds a piece; the owning game adds its own right after instantiating it.
class EventDraggable : public engine::Event<Draggable&, engine::PointerEventData&> {};

}  // namespace Tamsel::Quillo14
