#include "app/services/device/PlatformUtility.h"

#include <algorithm>

#include "app/services/device/DisplayMetricsAndroid.h"
#include "app/services/device/UniAndroidVibration.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"

namespace {
// Long side ÷ short side in pixels; 0 for an empty screen.
float aspect() {
    int w = engine::Device::screenWidth(), h = engine::Device::screenHeight();
    int shortSide = std::min(w, h), longSide = std::max(w, h);
    return shortSide > 0 ? static_cast<float>(longSide) / static_cast<float>(shortSide) : 0.0f;
}
}  // namespace

float PlatformUtility::ScreenScale() {
    // The Android metrics replace a density of 0 or less by 1.0 themselves. Elsewhere they stay
    // 0, and a scale of 0 would divide the tablet test by zero: iOS, which has no metrics here,
    // is measured with the device's own scale, any other platform with 1.0.
    float d = DisplayMetricsAndroid::Density();
    if (d > 0) return d;
    if (engine::Device::platform() == engine::Platform::iOS && engine::Device::density() > 0)
        return engine::Device::density();
    return 1.0f;
}

bool PlatformUtility::IsTablet() {
    const auto& platform = engine::Device::platform();
    if (platform != engine::Platform::Android && platform != engine::Platform::iOS) return false;
    float scale = ScreenScale();
    float w = static_cast<float>(engine::Device::screenWidth()) / scale;
    float h = static_cast<float>(engine::Device::screenHeight()) / scale;
    float shortSide = std::min(w, h), longSide = std::max(w, h);
    return (shortSide >= 720 && longSide >= 960) || (shortSide >= 480 && longSide >= 640);
}

bool PlatformUtility::IsLongerThan16to9() {
    return aspect() >= 1.8f;
}

bool PlatformUtility::IsLongerThan215to100() {
    return aspect() >= 2.15f;
}

void PlatformUtility::VibrateVeryShort() {
    UniAndroidVibration::Vibrate(3);
}

void PlatformUtility::VibrateShort() {
    UniAndroidVibration::Vibrate(6);
}
