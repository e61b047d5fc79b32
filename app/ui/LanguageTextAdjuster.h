#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Tamsel::Quillo14 {

// Switches the text of its object, authored in Japanese, to the English font and text when its
// language source says the device is not Japanese. Acts once, before its first frame. The font
// is a font file's path. The app's adjuster asks the manager (and adds Android's wordings), the
// tracking dialog's is told by its dialog.
class LanguageTextAdjuster : public engine::Component {
public:
    std::string englishFont;
    std::string englishText;

    void start() override;

protected:
    // The language source.
    virtual bool japanese() const = 0;
    // The name log lines give.
    virtual const char* logName() const = 0;
};

}  // namespace Tamsel::Quillo14
