/*
 * Packs the component's fields into one form for LanguageForms to apply, or returns at once in
 * Japanese.
 */
#include "app/ui/UguiImageAdjuster.h"

#include "app/core/GameManager.h"
#include "app/ui/LanguageForms.h"

namespace Tamsel::Quillo14 {

void UguiImageAdjuster::start() {
    if (GameManager::isJA()) return;
    LanguageForms::ImageForm form{spriteForEnglish, showOnlyJa, showOnlyEn, dontChangeSize,
                                  engOffset};
    // Filled in before the form is applied, so a drawn picture takes the same path as a set one.
    if (!form.sprite && drawSpriteForEnglish) form.sprite = drawSpriteForEnglish();
    LanguageForms::ApplyEnglishImage(gameObject(), form, "UguiImageAdjuster");
}

}  // namespace Tamsel::Quillo14
