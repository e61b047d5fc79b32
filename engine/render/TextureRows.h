#pragma once
// Internal to the module: row ranges of a texture into an RGB picture, so a capture's read-back
// can be split like its raster.
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// Rows [y0, y1) of the texture into `image` (an engine::Image's RGBA bytes of the same size) as
// Texture::toRgbImage gives them.
void copyRgbRows(const Texture& texture, int y0, int y1, uint8_t* image);

}  // namespace engine
