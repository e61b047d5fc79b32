#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::test {

constexpr int kRate = 48000;

// A clip whose every sample is `value`.
inline AudioClipPtr constantClip(const char* name, float value, int frames, int rate = kRate,
                                 int channels = 1) {
    return AudioClip::fromFloat(
        name, std::vector<float>(static_cast<size_t>(frames * channels), value), channels, rate);
}

// A clip whose sample i is i / frames, so the level heard tells the position played.
inline AudioClipPtr rampClip(const char* name, int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return AudioClip::fromFloat(name, std::move(s), 1, rate);
}

// A world with the silent device and one source on object "Speaker".
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        audio = world.addSystem<AudioSystem>(AudioOutput::Null, kRate);
        source = world.createObject("Speaker")->addComponent<AudioSource>();
    }
    // Mixes n frames and returns the left channel.
    std::vector<float> mixLeft(int n) {
        std::vector<float> buf(static_cast<size_t>(n) * 2);
        audio->mixer().mix(buf.data(), n);
        std::vector<float> left(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = buf[static_cast<size_t>(2 * i)];
        return left;
    }

    World world;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace engine::test
