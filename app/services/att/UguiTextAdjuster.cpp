/*
 * Applies the English font and text at start; with isJA already true the object stays as authored.
 */
#include "app/services/att/UguiTextAdjuster.h"

#include "app/ui/LanguageForms.h"

namespace Tamsel::Helper::ATTDialog {

void UguiTextAdjuster::start() {
    if (isJA) return;
    Quillo14::LanguageForms::ApplyEnglishText(gameObject(), englishFont, englishText,
                                              "ATTDialog.UguiTextAdjuster");
}

}  // namespace Tamsel::Helper::ATTDialog
