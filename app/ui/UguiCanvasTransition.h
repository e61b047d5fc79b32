#pragma once
#include "app/ui/UguiCanvas.h"

namespace Tamsel::Quillo14 {

// The curtain faded in while scenes change; the base behaviour as it is.
class UguiCanvasTransition : public UguiCanvas {};

}  // namespace Tamsel::Quillo14
