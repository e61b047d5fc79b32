#pragma once
#include "engine/render/RowSpans.h"

namespace engine {

class Texture;

// The page's canvas as the window's surface (browser build only). The framebuffer's bytes are
// the canvas's own layout (r, g, b, a), so the changed rows go straight to the canvas, nothing
// else: SDL's own window surface would convert and copy every pixel on every present.
class WebCanvas {
public:
    // Sends the frame's changed rows to the page's canvas (Module.canvas), which must hold the
    // frame's size; returns the number of rows sent, 0 when the canvas is missing or differs.
    static int present(const Texture& frame, const RowSpans& changed);
};

}  // namespace engine
