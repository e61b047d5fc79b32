#pragma once
// Internal to the module: row ranges of a texture into an RGB picture or a window's pixels, so a
// capture's read-back and a frame's copy to the window can be split like its raster.
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// Rows [y0, y1) of the texture into `image` (an engine::Image's RGBA bytes of the same size) as
// Texture::toRgbImage gives them.
void copyRgbRows(const Texture& texture, int y0, int y1, uint8_t* image);

// Rows [y0, y1) of the texture into 32-bit pixels with red in bits 16-23, green in 8-15 and blue
// in 0-7 (a window's RGB888 or ARGB8888 surface), `pitch` pixels from one row to the next: alpha
// goes to the top byte when `alpha`, else the top byte is 0 (what SDL's blit writes for both).
void copyXrgbRows(const Texture& texture, int y0, int y1, uint32_t* out, int pitch, bool alpha);

}  // namespace engine
