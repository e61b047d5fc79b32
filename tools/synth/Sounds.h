#pragma once
#include <string>
#include <vector>

namespace synth {

// A finished sound: mono samples at kRate, ready to be written.
struct Sound {
    std::string name;
    std::vector<float> samples;
};

// The three music loops ("title", "bgm1", "bgm2"). Each is periodic: its last sample leads
// into its first as smoothly as any two neighbours. Empty when a score is malformed.
std::vector<Sound> makeMusic();
// The fourteen effects.
std::vector<Sound> makeEffects();

}  // namespace synth
