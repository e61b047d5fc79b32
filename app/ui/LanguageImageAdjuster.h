#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

// Switches the image of its object, authored in Japanese, to its English form when its language
// source says the device is not Japanese: shown or hidden for one language only, another
// picture, a shift. Acts once, before its first frame; in Japanese it touches nothing. The app's
// adjuster asks the manager, the tracking dialog's is told by its dialog.
class LanguageImageAdjuster : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> spriteForEnglish;
    bool showOnlyJa = false;
    bool showOnlyEn = false;
    bool dontChangeSize = false;
    engine::Vec2 engOffset;

    void start() override;

protected:
    // The language source.
    virtual bool japanese() const = 0;
    // The English picture when spriteForEnglish is not set (none here).
    virtual std::shared_ptr<engine::Sprite> drawnEnglishSprite() { return nullptr; }
    // The name log lines give.
    virtual const char* logName() const = 0;
};

}  // namespace Tamsel::Quillo14
