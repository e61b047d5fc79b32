#pragma once
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/RowSpans.h"
#include "engine/render/Texture.h"

namespace engine {

// Where finished frames go. The screen is emulated at a fixed pixel size (the device's): input,
// layout and captures go by it. Frames are drawn at the size the display shows them (the art
// is drawn by code at any size), so a window never scales a frame.
class Display {
public:
    virtual ~Display() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The size frames are drawn at: the screen's, unless a window shows it at another size.
    virtual int drawWidth() const { return width(); }
    virtual int drawHeight() const { return height(); }
    // Someone sees the frames (a window). Headless displays say no, which lets --fast skip
    // frames.
    virtual bool isVisible() const = 0;
    // Shows a finished frame of drawWidth() × drawHeight().
    virtual void present(const Texture& frame) = 0;
    // Shows a frame of which only `changed` differs from the frame shown before (all of it for
    // the first); nothing changed: nothing to show, unless the display lost what it showed.
    virtual void present(const Texture& frame, const RowSpans& changed) {
        if (!changed.empty()) present(frame);
    }
    // The same, with the changed pixels told more closely: `areas` (inside `changed`, maybe
    // overlapping) cover every pixel that differs. A display that can send rectangles sends
    // those; the others go by the rows.
    virtual void presentAreas(const Texture& frame, const RowSpans& changed,
                              const std::vector<PixelRect>& areas) {
        (void)areas;
        present(frame, changed);
    }
};

}  // namespace engine
