#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace q14test {

// In a `dump-scene` file: the object at `path`, or null.
const nlohmann::json* objectAt(const nlohmann::json& scene, const std::string& path);

// Its canvas-group alpha, or -1 when the object or its alpha is not in the dump.
double alphaOf(const nlohmann::json& scene, const std::string& path);

}  // namespace q14test
