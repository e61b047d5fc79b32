#include "engine/device/DeviceProfile.h"

namespace engine {
namespace {
struct Preset {
    const char* name;
    int width, height;
    Rect safeArea;
    float density;
};
// "phone": a 96 px camera notch at the top and a 63 px gesture bar at the bottom.
constexpr Preset kPresets[] = {
    {"phone", 1080, 2400, {0, 63, 1080, 2400 - 63 - 96}, 2.625f},
    {"phone-16x9", 1080, 1920, {0, 0, 1080, 1920}, 2.625f},
    {"tablet", 1536, 2048, {0, 0, 1536, 2048}, 2.0f},
};
}  // namespace

std::optional<DeviceProfile> DeviceProfile::preset(const std::string& name) {
    for (const Preset& p : kPresets) {
        if (name != p.name) continue;
        DeviceProfile d;
        d.name = name;
        d.screenWidth = p.width;
        d.screenHeight = p.height;
        d.safeArea = p.safeArea;
        d.density = p.density;
        return d;
    }
    return std::nullopt;
}

}  // namespace engine
