#include "engine/core/Random.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
// QUILLO14_RANDOM_SEED=N (a decimal number) makes a whole run repeatable, so captures of two
// builds can be compared byte for byte; anything else there is ignored.
uint64_t startSeed() {
    if (const char* env = std::getenv("QUILLO14_RANDOM_SEED")) {
        uint64_t s = 0;
        const char* end = env + std::strlen(env);
        auto [at, ec] = std::from_chars(env, end, s);
        if (ec == std::errc() && at == end && at != env) return s;
    }
    return std::random_device{}();
}

std::mt19937_64& gen() {
    static std::mt19937_64 g{startSeed()};
    return g;
}
}  // namespace

void Random::seed(uint64_t s) {
    gen().seed(s);
}
std::mt19937_64& Random::generator() {
    return gen();
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its ends, hence the minus one: range(0, 3) gives 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so both ends can come out.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so t takes evenly spaced values from 0 to 1
    // inclusive.
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    float t = static_cast<float>(d(gen())) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

std::array<uint8_t, 16> Random::guid() {
    std::array<uint8_t, 16> g{};
    uint64_t a = gen()(), b = gen()();
    for (int i = 0; i < 8; ++i) {
        g[i] = static_cast<uint8_t>(a >> (8 * i));
        g[8 + i] = static_cast<uint8_t>(b >> (8 * i));
    }
    // Sets the version 4 and variant bits and keeps the rest random: 0xFF becomes 0x4F here and
    // 0xBF in byte 8.
    g[6] = static_cast<uint8_t>((g[6] & 0x0F) | 0x40);
    g[8] = static_cast<uint8_t>((g[8] & 0x3F) | 0x80);
    return g;
}

std::string Random::guidString() {
    auto g = guid();
    std::string s;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give the usual 8-4-4-4-12 digit groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += fmt::format("{:02x}", g[i]);
    }
    return s;
}

int Random::drawDifferent(int stored, const std::function<int()>& draw, int maxDraws) {
    int v = draw();
    // n counts the draw already made, so draw runs at least once even when maxDraws is below 1.
    for (int n = 1; n < maxDraws && v == stored; ++n) v = draw();
    return v;
}

}  // namespace engine
