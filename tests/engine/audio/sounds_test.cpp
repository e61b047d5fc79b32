// The synthesized sounds as the app ships them: every id present, lengths fit their roles, no
// clipping, no DC offset, effects start and end on silence, and music loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

struct Expect {
    const char* id;
    double minSeconds, maxSeconds;
    bool loop;
};

const Expect kSounds[] = {
    {"title", 10, 30, true},
    {"bgm1", 10, 30, true},
    {"bgm2", 10, 30, true},
    {"button", 0.03, 0.3, false},
    {"button_main", 0.05, 0.5, false},
    {"button_change", 0.05, 0.5, false},
    {"chip_grab", 0.03, 0.4, false},
    {"chip_correct", 0.2, 1.5, false},
    {"shape_correct", 0.2, 1.5, false},
    {"sticker", 0.1, 1.0, false},
    {"clip_open", 0.03, 0.4, false},
    {"clip_close", 0.03, 0.4, false},
    {"hanamaru", 1.0, 4.0, false},
    {"stamp", 0.1, 1.0, false},
    {"glowth1", 0.3, 2.5, false},
    {"glowth2", 0.3, 2.5, false},
    {"glowth3", 0.3, 2.5, false},
    {"cheer", 0.5, 1.5, false},  // over while the retry panel slides in
};

TEST(Sounds, EveryGeneratedSoundIsCleanAndFitsItsRole) {
    for (const Expect& e : kSounds) {
        SCOPED_TRACE(e.id);
        auto clip =
            AudioClip::loadWav(std::filesystem::path(Q14_SOUND_DIR) / (std::string(e.id) + ".wav"));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), e.id);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        const auto s = clip->data();
        float peak = 0, maxStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);  // audible, not a silent file
        const double mean =
            std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::fabs(mean), 0.005);
        if (e.loop) {
            // Played in a loop, the last sample leads into the first like neighbours do; at a
            // quiet point, so even a device that restarts the clip late does not click.
            EXPECT_LT(std::fabs(s.back() - s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_GT(maxStep, 0.01f);  // guards the check above against a flat file
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

}  // namespace
}  // namespace engine
