#include "app/services/device/DisplayMetricsAndroid.h"

#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "sdk/bridge/AndroidPlatform.h"
#include "sdk/bridge/JavaClass.h"

// A function-local static, created at first use, so no initialisation order between source files
// matters.
std::optional<DisplayMetricsAndroid::Values>& DisplayMetricsAndroid::cache() {
    static std::optional<Values> v;
    return v;
}

const DisplayMetricsAndroid::Values& DisplayMetricsAndroid::values() {
    auto& v = cache();
    if (!v) v = read();  // a throwing read leaves the slot empty
    return *v;
}

void DisplayMetricsAndroid::Reset() {
    cache().reset();
}

DisplayMetricsAndroid::Values DisplayMetricsAndroid::read() {
    using sdk::bridge::JavaClass;
    using sdk::bridge::JavaObject;
    Values v;
    if (engine::Device::platform() != engine::Platform::Android) return v;
    JavaObject activity = JavaClass(sdk::bridge::AndroidPlatform::kPlayerClass)
                              .getStatic<JavaObject>("currentActivity");
    JavaObject metrics = JavaObject::construct("android.util.DisplayMetrics");
    JavaObject windowManager = activity.call<JavaObject>("getWindowManager");
    JavaObject display = windowManager.call<JavaObject>("getDefaultDisplay");
    display.call<void>("getMetrics", metrics);
    v.density = metrics.get<float>("density");
    v.densityDpi = metrics.get<int32_t>("densityDpi");
    v.heightPixels = metrics.get<int32_t>("heightPixels");
    v.widthPixels = metrics.get<int32_t>("widthPixels");
    v.scaledDensity = metrics.get<float>("scaledDensity");
    v.xdpi = metrics.get<float>("xdpi");
    v.ydpi = metrics.get<float>("ydpi");
    // Also catches NaN, which no comparison lets through.
    if (!(v.density > 0)) v.density = 1.0f;
    activity.release();
    windowManager.release();
    display.release();
    metrics.release();
    return v;
}

float DisplayMetricsAndroid::Density() {
    return values().density;
}
int DisplayMetricsAndroid::DensityDPI() {
    return values().densityDpi;
}
int DisplayMetricsAndroid::HeightPixels() {
    return values().heightPixels;
}
int DisplayMetricsAndroid::WidthPixels() {
    return values().widthPixels;
}
float DisplayMetricsAndroid::ScaledDensity() {
    return values().scaledDensity;
}
float DisplayMetricsAndroid::XDPI() {
    return values().xdpi;
}
float DisplayMetricsAndroid::YDPI() {
    return values().ydpi;
}
