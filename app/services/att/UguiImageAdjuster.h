#pragma once
#include "app/ui/LanguageImageAdjuster.h"

namespace Tamsel::Helper::ATTDialog {

// The tracking dialog's image adjuster: as the app's, but told the language by its dialog
// through `isJA` (false, that is English, until the dialog sets it).
class UguiImageAdjuster : public Quillo14::LanguageImageAdjuster {
public:
    bool isJA = false;

protected:
    bool japanese() const override { return isJA; }
    const char* logName() const override { return "ATTDialog.UguiImageAdjuster"; }
};

}  // namespace Tamsel::Helper::ATTDialog
