#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored preference: an int, a float or a string. A key holds one of them at a time.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
