#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The app's randomness: one seedable generator on the main thread.
class Random {
public:
    static void seed(uint64_t s);
    static std::mt19937_64& generator();

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // A random version-4 GUID.
    static std::array<uint8_t, 16> guid();
    static std::string guidString();

    // Orders the list by a fresh random GUID per element.
    template <class T>
    static void shuffleByGuid(std::vector<T>& items) {
        std::vector<std::pair<std::array<uint8_t, 16>, size_t>> keys;
        keys.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) keys.push_back({guid(), i});
        std::sort(keys.begin(), keys.end());
        std::vector<T> out;
        out.reserve(items.size());
        for (auto& k : keys) out.push_back(std::move(items[k.second]));
        items = std::move(out);
    }

    // Draws until the result differs from `stored`, at most `maxDraws` draws in all; the last
    // draw is kept even when it still equals `stored`.
    static int drawDifferent(int stored, const std::function<int()>& draw, int maxDraws = 100);
};

}  // namespace engine
