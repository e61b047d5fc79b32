// q14_synth OUTPUT_DIR: writes every sound of the app as 16-bit mono WAV into OUTPUT_DIR.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Sounds.h"
#include "Voices.h"
#include "engine/audio/WavCodec.h"

// Builds the full list of sounds in memory, music before effects, then writes one file per entry
// and stops at the first failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: q14_synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The return value is also false when the directory already exists, so only ec tells a real
    // failure.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "q14_synth: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    auto sounds = synth::makeMusic();
    if (sounds.empty()) return 1;
    for (auto& e : synth::makeEffects()) sounds.push_back(std::move(e));
    for (const auto& s : sounds) {
        const auto path = dir / (s.name + ".wav");
        // Files written before a failure stay on disk.
        if (!engine::WavCodec::writeFile16(path, s.samples, 1, synth::kRate)) {
            std::fprintf(stderr, "q14_synth: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
