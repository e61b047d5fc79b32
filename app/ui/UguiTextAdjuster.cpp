#include "app/ui/UguiTextAdjuster.h"

#include "app/core/GameManager.h"
#include "app/ui/LanguageForms.h"
#include "engine/device/Device.h"

namespace Tamsel::Quillo14 {

bool UguiTextAdjuster::japanese() const {
    return GameManager::isJA();
}

void UguiTextAdjuster::start() {
    LanguageTextAdjuster::start();
    if (engine::Device::platform() == "Android")
        LanguageForms::ApplyText(gameObject(),
                                 japanese() ? androidJapaneseText : androidEnglishText, logName());
}

}  // namespace Tamsel::Quillo14
