#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Tamsel::Quillo14 {

// Switches the text of its object, authored in Japanese, to English on a device whose system
// language is not Japanese, and gives Android its own wording where one is set (it wins over
// the English text). Acts once, before its first frame. The font is a font file's path.
class UguiTextAdjuster : public engine::Component {
public:
    std::string englishFont;
    std::string englishText;
    std::string androidJapaneseText;
    std::string androidEnglishText;

    void start() override;
};

}  // namespace Tamsel::Quillo14
