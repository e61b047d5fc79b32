#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

// Switches the image of its object, authored in Japanese, to its English form on a device whose
// system language is not Japanese: shown or hidden for one language only, another picture, a
// shift. Acts once, before its first frame; in Japanese it touches nothing.
class UguiImageAdjuster : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> spriteForEnglish;
    bool showOnlyJa = false;
    bool showOnlyEn = false;
    bool dontChangeSize = false;
    engine::Vec2 engOffset;
    // Our pictures are drawn by code: a scene may give the English one as a drawing instead,
    // made only on a device that shows it (used when spriteForEnglish is not set).
    std::function<std::shared_ptr<engine::Sprite>()> drawSpriteForEnglish;

    void start() override;
};

}  // namespace Tamsel::Quillo14
