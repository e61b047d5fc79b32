#include "app/ui/LanguageImageAdjuster.h"

#include "app/ui/LanguageForms.h"

namespace Tamsel::Quillo14 {

void LanguageImageAdjuster::start() {
    if (japanese()) return;
    LanguageForms::ImageForm form{spriteForEnglish, showOnlyJa, showOnlyEn, dontChangeSize,
                                  engOffset};
    if (!form.sprite) form.sprite = drawnEnglishSprite();
    LanguageForms::ApplyEnglishImage(gameObject(), form, logName());
}

}  // namespace Tamsel::Quillo14
