#pragma once
#include "app/ui/LanguageTextAdjuster.h"

namespace Tamsel::Helper::ATTDialog {

// The tracking dialog's text adjuster: the English font and text when its dialog has set `isJA`
// to false (or never set it). No Android wordings.
class UguiTextAdjuster : public Quillo14::LanguageTextAdjuster {
public:
    bool isJA = false;

protected:
    bool japanese() const override { return isJA; }
    const char* logName() const override { return "ATTDialog.UguiTextAdjuster"; }
};

}  // namespace Tamsel::Helper::ATTDialog
