#pragma once
#include "engine/core/Event.h"

namespace Tamsel::Quillo14 {

// A listener list taking one bool; raised with the new value of a switch.
using EventWithBool = engine::Event<bool>;

}  // namespace Tamsel::Quillo14
