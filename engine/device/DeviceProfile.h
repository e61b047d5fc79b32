#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/device/Platform.h"

namespace engine {

// What the app is told about the device it runs on. Screen sizes in pixels; the safe area uses
// the screen origin bottom-left, like the screen coordinates of pointer events.
struct DeviceProfile {
    std::string name = "phone-16x9";
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    float density = 2.625f;  // screen pixels per density-independent pixel
    std::string systemLanguage = "Japanese";
    std::string platform = Platform::Android;

    // The presets: "phone" (1080 × 2400, notch and bottom inset), "phone-16x9" (1080 × 1920),
    // "tablet" (1536 × 2048).
    static std::optional<DeviceProfile> preset(const std::string& name);
};

}  // namespace engine
