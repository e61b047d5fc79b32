#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Tamsel::Helper::ATTDialog {

// The tracking dialog's text adjuster: the English font and text when its dialog has set `isJA`
// to false (or never set it). No Android wordings.
class UguiTextAdjuster : public engine::Component {
public:
    std::string englishFont;
    std::string englishText;
    bool isJA = false;

    void start() override;
};

}  // namespace Tamsel::Helper::ATTDialog
