#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace Tamsel::Quillo14 {

// The one persistent controller of the app (lives in the main scene).
class GameManager : public engine::Component {
public:
    // The engine's log output is enabled only when true.
    static inline bool testMode = false;

    static constexpr const char* dateFormat = "yyyy-MM-dd";
    static constexpr const char* prefKeyMusicOn = "prefKeyMusicOn";
    static constexpr const char* prefKeySEOn = "prefKeySEOn";
    static constexpr const char* prefKeyTutorialGame0101 = "prefKeyTutorialGame0101";
    static constexpr const char* prefKeyTutorialGame0102 = "prefKeyTutorialGame0102";
    static constexpr const char* prefKeyTutorialGame0401 = "prefKeyTutorialGame0401";
    static constexpr const char* prefKeyGlowthDate = "prefKeyGlowthDate";
    static constexpr const char* prefKeyGlowthTodayTotalPlayTime = "prefKeyGlowthTodayTotalPlayTime";
    static constexpr const char* prefKeyGlowthLevel = "prefKeyGlowthLevel";
    static constexpr float hanamaruTime = 30.0f;
    static inline std::array<float, 7> glowthTimes{60, 135, 225, 330, 450, 585, 735};
};

}  // namespace Tamsel::Quillo14
