#include "tests/support/SceneDump.h"

namespace q14test {

const nlohmann::json* objectAt(const nlohmann::json& scene, const std::string& path) {
    for (auto& s : scene["scenes"])
        for (auto& o : s["objects"])
            if (o["path"] == path) return &o;
    return nullptr;
}

double alphaOf(const nlohmann::json& scene, const std::string& path) {
    for (auto& s : scene["scenes"])
        for (auto& o : s["objects"])
            if (o["path"] == path && o.contains("alpha")) return o["alpha"];
    return -1;
}

}  // namespace q14test
