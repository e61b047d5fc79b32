#include "app/ui/LanguageTextAdjuster.h"

#include "app/ui/LanguageForms.h"

namespace Tamsel::Quillo14 {

void LanguageTextAdjuster::start() {
    if (!japanese())
        LanguageForms::ApplyEnglishText(gameObject(), englishFont, englishText, logName());
}

}  // namespace Tamsel::Quillo14
