// Cost of one device buffer (1024 stereo frames at 48 kHz, about 21 ms of sound) with a number of
// sounding voices, heard (mixed into the buffer) and silent (positions only), and of a 44.1 kHz
// clip converted to the output rate.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;

void mixVoices(benchmark::State& state, int clipRate, bool heard) {
    AudioMixer mixer(48000);
    std::vector<float> pcm(static_cast<size_t>(clipRate) * 2);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<float>(i % 200) / 400.f;
    auto clip = AudioClip::fromFloat("tone", std::move(pcm), 1, clipRate);
    for (int v = 0; v < state.range(0); ++v) {
        const int voice = mixer.addVoice(v + 1, "v");
        mixer.setLoop(voice, true);
        mixer.setVolume(voice, 0.1f);
        mixer.play(voice, clip);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.mix(heard ? out.data() : nullptr, 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}

void BM_MixSameRate(benchmark::State& s) {
    mixVoices(s, 48000, true);
}
void BM_MixConverted(benchmark::State& s) {
    mixVoices(s, 44100, true);
}
void BM_AdvanceSilent(benchmark::State& s) {
    mixVoices(s, 44100, false);
}

BENCHMARK(BM_MixSameRate)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_MixConverted)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_AdvanceSilent)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
