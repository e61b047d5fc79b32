#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace sdk::analytics {

// A named event parameter: text or a 64-bit integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

}  // namespace sdk::analytics
