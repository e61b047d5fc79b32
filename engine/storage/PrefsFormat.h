#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PrefValue.h"

namespace engine {

// The text of a preferences file:
//   {"version": 1, "values": {"<key>": {"int": 3}, "<key>": {"float": 0.5},
//                             "<key>": {"string": "..."}}}
// Floats that JSON cannot write are stored as the strings "NaN", "Infinity", "-Infinity".
// Reading is strict: anything else, down to an int outside 32 bits, rejects the whole file.
class PrefsFormat {
public:
    static constexpr int kVersion = 1;

    // Keys and strings must be valid UTF-8 (the store sanitizes them when they are set).
    static std::string encode(const PrefMap& values);
    // Why the text was rejected goes to `why` when given.
    static std::optional<PrefMap> decode(std::string_view text, std::string* why = nullptr);
};

}  // namespace engine
