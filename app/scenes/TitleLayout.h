#pragma once
#include "engine/core/Math.h"

namespace Tamsel::Quillo14::scenes {

// Where the title screen puts its logo and mascot (canvas units from the centre); the splash
// shows them at the same place, so it hands over to the title without a jump.
struct TitleLayout {
    static constexpr engine::Vec2 kLogoPos{0, 450}, kLogoSize{1000, 420};
    static constexpr engine::Vec2 kMascotPos{0, 20}, kMascotSize{440, 380};
};

}  // namespace Tamsel::Quillo14::scenes
