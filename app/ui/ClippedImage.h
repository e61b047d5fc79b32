#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine::ui {
class RectTransform;
}

namespace Tamsel::Quillo14 {

// An image drawn only inside another rect transform's rect (`clip`, less `inset` on each side):
// the content of a window that opens over it. The clip follows the window's own scale and
// position; without a window the image draws whole.
class ClippedImage : public engine::ui::Image {
public:
    engine::Ref<engine::ui::RectTransform> clip;
    float inset = 0;

    void draw(const engine::ui::GraphicDrawContext& ctx) override;
};

}  // namespace Tamsel::Quillo14
