#pragma once

namespace engine {
class GameObject;
}

namespace Tamsel::Quillo14 {

class Hanamaru;
class Stamp;

// Builds the reward objects of a game scene under a UI object (a canvas or a full-screen panel),
// centred on it, every part at rest as the components expect: invisible, and letting touches
// through to the buttons beneath.
class RewardBuilder {
public:
    static constexpr float kMarkSize = 820;  // canvas units
    static constexpr float kStampSize = 560;
    // The great stamp is plainly the bigger reward.
    static constexpr float kGreatStampSize = 760;
    static constexpr float kCaptionWidth = 760, kCaptionHeight = 190;
    static constexpr float kStampTilt = -8;  // degrees

    // "Hanamaru": the mark's raw image ("HanamaruRawImage", disabled), its clip player and the
    // authored parts "Flare" and "Text" (its "Caption" pops in as the pen finishes).
    static Hanamaru* BuildHanamaru(engine::GameObject& parent, bool japanese = true);
    // "Stamp": "StampAfter", "StampMain", "StampGreatBurst", "StampGreatAfter", "StampGreatMain"
    // (each echo drawn beneath its stamp, the burst beneath both), in the wording of the
    // language.
    static Stamp* BuildStamp(engine::GameObject& parent, bool japanese);
};

}  // namespace Tamsel::Quillo14
