#pragma once
#include "engine/ui/EmptyGraphic.h"

// An invisible touch area: a UI graphic that gives the toolkit no geometry, so it draws nothing,
// but takes pointer hits over its rectangle like any visible graphic while it is a raycast
// target.
class UguiTouchDetector : public engine::ui::EmptyGraphic {};
