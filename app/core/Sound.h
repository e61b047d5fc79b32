#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Tamsel::Quillo14 {

// One entry of the sound manager's tables: the id callers use and its clip (may be empty), or
// the WAV file it is decoded from when first played.
struct Sound {
    std::string id;
    engine::AudioClipPtr clip;
    std::filesystem::path file;
};

}  // namespace Tamsel::Quillo14
