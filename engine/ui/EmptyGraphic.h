#pragma once
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A graphic with no geometry: it draws nothing but takes pointer hits over its rect, like any
// visible graphic (an invisible touch area).
class EmptyGraphic : public Graphic {
public:
    void draw(const GraphicDrawContext&) override {}
};

}  // namespace engine::ui
