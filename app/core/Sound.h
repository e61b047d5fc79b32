#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace Tamsel::Quillo14 {

// One entry of the sound manager's tables: the id callers use and its clip (may be empty).
struct Sound {
    std::string id;
    engine::AudioClipPtr clip;
};

}  // namespace Tamsel::Quillo14
