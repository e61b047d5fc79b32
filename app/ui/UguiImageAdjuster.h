#pragma once
#include <functional>
#include <memory>

#include "app/ui/LanguageImageAdjuster.h"

namespace Tamsel::Quillo14 {

// The app's image adjuster: the manager tells the language.
class UguiImageAdjuster : public LanguageImageAdjuster {
public:
    // Our pictures are drawn by code: a scene may give the English one as a drawing instead,
    // made only on a device that shows it (used when spriteForEnglish is not set).
    std::function<std::shared_ptr<engine::Sprite>()> drawSpriteForEnglish;

protected:
    bool japanese() const override;
    std::shared_ptr<engine::Sprite> drawnEnglishSprite() override {
        return drawSpriteForEnglish ? drawSpriteForEnglish() : nullptr;
    }
    const char* logName() const override { return "UguiImageAdjuster"; }
};

}  // namespace Tamsel::Quillo14
