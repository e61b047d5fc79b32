#pragma once
#include <optional>

#include "engine/image/Image.h"

// The pictures the app is installed and listed with: its icon (the mascot on a small sky) and
// store screenshots reduced from headless captures.
class StorePictures {
public:
    // The app's icon, `pixels` a side, transparent around its rounded square.
    static engine::Image Icon(int pixels);
    // `capture` reduced by a whole factor to `width` pixels wide or a little more (each pixel
    // the mean of its source block); nothing when the capture is narrower than `width`.
    static std::optional<engine::Image> Screenshot(const engine::Image& capture, int width);
};
