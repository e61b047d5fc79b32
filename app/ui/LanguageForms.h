#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace Tamsel::Quillo14 {

// The English forms of an image and of a text, as both pairs of language adjusters (the app's
// and the tracking dialog's) apply them on a device that is not Japanese. An object without
// the image or text it should carry is left alone, with a log line naming it.
class LanguageForms {
public:
    struct ImageForm {
        std::shared_ptr<engine::Sprite> sprite;  // may be null: the authored picture stays
        bool showOnlyJa = false;
        bool showOnlyEn = false;
        bool dontChangeSize = false;
        engine::Vec2 offset;
    };

    static void ApplyEnglishImage(engine::GameObject& obj, const ImageForm& form, const char* who);
    // Empty strings change nothing.
    static void ApplyEnglishText(engine::GameObject& obj, const std::string& font,
                                 const std::string& text, const char* who);
    // An Android wording; empty changes nothing.
    static void ApplyText(engine::GameObject& obj, const std::string& text, const char* who);
};

}  // namespace Tamsel::Quillo14
