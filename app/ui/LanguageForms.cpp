/*
 * Applies language-specific pictures, fonts and wordings to scene objects. Each method finds the
 * component through Expect, which logs and returns null if it is absent, and then changes only
 * what the form or strings provide. Nothing is remembered between calls.
 */
#include "app/ui/LanguageForms.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tamsel::Quillo14 {

namespace {

template <class T>
T* Expect(engine::GameObject& obj, const char* who, const char* what) {
    auto* c = obj.getComponent<T>();
    if (!c) engine::Log::warn("{}: no {} on \"{}\", skipped", who, what, obj.name());
    return c;
}

}  // namespace

void LanguageForms::ApplyEnglishImage(engine::GameObject& obj, const ImageForm& form,
                                      const char* who) {
    auto* img = Expect<engine::ui::Image>(obj, who, "image");
    if (!img) return;
    if (form.showOnlyJa) img->setEnabled(false);
    // Comes second, so a form with both flags set ends up enabled.
    if (form.showOnlyEn) img->setEnabled(true);
    if (form.sprite) {
        img->setSprite(form.sprite);
        // Must follow setSprite, because the native size is that of the picture now set.
        if (!form.dontChangeSize) img->setNativeSize();
    }
    if (form.offset.x != 0 || form.offset.y != 0) {
        auto& rt = engine::ui::RectTransform::of(obj);
        // Added to the current position, so applying an offset of 5 twice moves the object by 10.
        rt.setAnchoredPosition(rt.anchoredPosition() + form.offset);
    }
}

void LanguageForms::ApplyEnglishText(engine::GameObject& obj, const std::string& font,
                                     const std::string& text, const char* who) {
    auto* t = Expect<engine::ui::Text>(obj, who, "text");
    if (!t) return;
    if (!font.empty()) t->setFont(font);
    if (!text.empty()) t->setText(text);
}

void LanguageForms::ApplyText(engine::GameObject& obj, const std::string& text, const char* who) {
    // Checked before the lookup, so an object without a text logs no warning when there is nothing
    // to write.
    if (text.empty()) return;
    if (auto* t = Expect<engine::ui::Text>(obj, who, "text")) t->setText(text);
}

}  // namespace Tamsel::Quillo14
