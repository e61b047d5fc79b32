#pragma once
#include <string>

#include "app/ui/LanguageTextAdjuster.h"

namespace Tamsel::Quillo14 {

// The app's text adjuster: the manager tells the language, and Android gets its own wording
// where one is set (it wins over the English text).
class UguiTextAdjuster : public LanguageTextAdjuster {
public:
    std::string androidJapaneseText;
    std::string androidEnglishText;

    void start() override;

protected:
    bool japanese() const override;
    const char* logName() const override { return "UguiTextAdjuster"; }
};

}  // namespace Tamsel::Quillo14
