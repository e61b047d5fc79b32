#pragma once
#include "app/ui/UguiCanvas.h"
#include "engine/core/GameObject.h"

namespace Tamsel::Quillo14 {

// The title layer; it owns the album button, offered only when there are screenshots.
class UguiCanvasTitle : public UguiCanvas {
public:
    engine::Ref<engine::GameObject> highlightButton;

    void awake() override { UguiCanvas::awake(); }
    void start() override {}

    void SetHighlightButton(bool active) {
        if (highlightButton) highlightButton->setActive(active);
    }
};

}  // namespace Tamsel::Quillo14
