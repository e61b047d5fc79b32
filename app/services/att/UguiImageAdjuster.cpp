/*
 * Applies the image's English form once, at start, so isJA must be set before then to prevent it.
 */
#include "app/services/att/UguiImageAdjuster.h"

#include "app/ui/LanguageForms.h"

namespace Tamsel::Helper::ATTDialog {

void UguiImageAdjuster::start() {
    if (isJA) return;
    Quillo14::LanguageForms::ApplyEnglishImage(
        gameObject(), {spriteForEnglish, showOnlyJa, showOnlyEn, dontChangeSize, engOffset},
        "ATTDialog.UguiImageAdjuster");
}

}  // namespace Tamsel::Helper::ATTDialog
