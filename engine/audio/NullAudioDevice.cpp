/*
 * Turns elapsed seconds into mixer frames by rounding the running total instead of each step, so
 * rounding errors do not pile up.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    seconds_ = mixer_->dspTime();
}

void NullAudioDevice::advance(double seconds) {
    // Written as a negation so that NaN is turned away too; it would otherwise stick in the total.
    if (!(seconds > 0)) return;
    seconds_ += seconds;
    const int64_t target = std::llround(seconds_ * mixer_->sampleRate());
    int64_t due = target - mixer_->position();
    while (due > 0) {
        const int n = static_cast<int>(std::min<int64_t>(due, INT_MAX));
        mixer_->mix(nullptr, n);
        due -= n;
    }
}

}  // namespace engine
