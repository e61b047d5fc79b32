/*
 * Applies up to two wordings through LanguageForms, first the English one and then Android's.
 */
#include "app/ui/UguiTextAdjuster.h"

#include "app/core/GameManager.h"
#include "app/ui/LanguageForms.h"
#include "engine/device/Device.h"

namespace Tamsel::Quillo14 {

void UguiTextAdjuster::start() {
    const bool ja = GameManager::isJA();
    if (!ja)
        LanguageForms::ApplyEnglishText(gameObject(), englishFont, englishText, "UguiTextAdjuster");
    // Runs after the English step so that Android's wording is applied last; on a Japanese Android
    // device it is the only step.
    if (engine::Device::platform() == "Android")
        LanguageForms::ApplyText(gameObject(), ja ? androidJapaneseText : androidEnglishText,
                                 "UguiTextAdjuster");
}

}  // namespace Tamsel::Quillo14
