#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Helper::ATTDialog {

// The tracking dialog's image adjuster: as the app's, but told the language by its dialog
// through `isJA` (false, that is English, until the dialog sets it).
class UguiImageAdjuster : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> spriteForEnglish;
    bool showOnlyJa = false;
    bool showOnlyEn = false;
    bool dontChangeSize = false;
    engine::Vec2 engOffset;
    bool isJA = false;

    void start() override;
};

}  // namespace Tamsel::Helper::ATTDialog
