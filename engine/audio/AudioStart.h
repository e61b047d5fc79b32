#pragma once
#include <string>

namespace engine {

// One entry of the mixer's start record: what began sounding, where and when.
struct AudioStart {
    double time = 0;     // audio-clock seconds of the first mixed sample
    int sourceId = 0;    // AudioSource::id()
    std::string source;  // name of the source's scene object
    std::string clip;    // clip name, empty for none
    bool oneShot = false;
    float volume = 1;  // source volume times the one-shot's scale, at the start
    bool muted = false;
};

}  // namespace engine
