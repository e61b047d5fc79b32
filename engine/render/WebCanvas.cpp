#include "engine/render/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/render/Texture.h"

// One band of rows to the canvas. The rows are copied out of the wasm memory first: a canvas
// takes no view of shared memory (the threaded build's), and the copy is one memcpy.
// A context without alpha keeps every pixel opaque, as a window is.
// clang-format off
EM_JS(int, q14_canvas_rows, (const void* pixels, int width, int height, int y0, int y1), {
    const canvas = Module.canvas;
    if (!canvas || canvas.width !== width || canvas.height !== height) return 0;
    let ctx = Module.q14CanvasContext;
    if (!ctx || ctx.canvas !== canvas) {
        ctx = canvas.getContext('2d', { alpha: false });
        if (!ctx) return 0;
        Module.q14CanvasContext = ctx;
    }
    const start = pixels + y0 * width * 4;
    const bytes = new Uint8ClampedArray(HEAPU8.subarray(start, start + (y1 - y0) * width * 4));
    ctx.putImageData(new ImageData(bytes, width, y1 - y0), 0, y0);
    return y1 - y0;
});
// clang-format on

namespace engine {

int WebCanvas::present(const Texture& frame, const RowSpans& changed) {
    const int w = frame.width(), h = frame.height();
    int sent = 0;
    for (const RowSpan& r : changed) {
        const int y0 = std::clamp(r.y0, 0, h), y1 = std::clamp(r.y1, 0, h);
        if (y1 <= y0) continue;
        const int rows = q14_canvas_rows(frame.data(), w, h, y0, y1);
        if (rows == 0) return sent;
        sent += rows;
    }
    return sent;
}

}  // namespace engine
