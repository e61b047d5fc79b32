#include "engine/device/DeviceProfile.h"

namespace engine {

std::optional<DeviceProfile> DeviceProfile::preset(const std::string& name) {
    DeviceProfile p;
    p.name = name;
    if (name == "phone") {
        p.screenWidth = 1080;
        p.screenHeight = 2400;
        // A 96 px camera notch at the top and a 63 px gesture bar at the bottom.
        p.safeArea = {0, 63, 1080, 2400 - 63 - 96};
        p.density = 2.625f;
        return p;
    }
    if (name == "phone-16x9") {
        p.screenWidth = 1080;
        p.screenHeight = 1920;
        p.safeArea = {0, 0, 1080, 1920};
        p.density = 2.625f;
        return p;
    }
    if (name == "tablet") {
        p.screenWidth = 1536;
        p.screenHeight = 2048;
        p.safeArea = {0, 0, 1536, 2048};
        p.density = 2.0f;
        return p;
    }
    return std::nullopt;
}

}  // namespace engine
