// The Android classes the app reads its version and display metrics from.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "sdk/bridge/AndroidPlatform.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/ScopedJavaFault.h"

namespace sdk::bridge {
namespace {

// Reads the static field afresh on each call, so a fault injected by a test takes effect at once.
JavaObject activity() {
    return JavaClass(AndroidPlatform::kPlayerClass).getStatic<JavaObject>("currentActivity");
}

// The device profile is shared by the whole process. Saving it on construction and restoring it in
// the destructor keeps a changed screen out of later tests, even when an assertion ends the test
// early.
struct DeviceGuard {
    engine::DeviceProfile saved = engine::Device::profile();
    ~DeviceGuard() { engine::Device::setProfile(saved); }
};

TEST(AndroidPlatform, VersionCodeThroughActivityContextAndPackageManager) {
    JavaObject act = activity();
    ASSERT_EQ(act.className(), "android.app.Activity");
    JavaObject context = act.call<JavaObject>("getApplicationContext");
    JavaObject pm = context.call<JavaObject>("getPackageManager");
    auto name = context.call<std::string>("getPackageName");
    EXPECT_EQ(name, "com.tamsel.android.quillo14");
    JavaObject info = pm.call<JavaObject>("getPackageInfo", name, 0);
    // The expected values come from Device and not from literals, so the test holds for whatever
    // version is set there.
    EXPECT_EQ(info.get<int32_t>("versionCode"), engine::Device::appVersionCode());
    EXPECT_EQ(info.get<std::string>("versionName"), engine::Device::appVersionName());

    try {
        // The call has to throw before FAIL is reached. The dollar sign in the expected name is
        // how Java writes a nested class.
        pm.call<JavaObject>("getPackageInfo", std::string("com.example.other"), 0);
        FAIL() << "another package was answered";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "android.content.pm.PackageManager$NameNotFoundException");
    }
}

TEST(AndroidPlatform, DisplayMetricsFollowTheEmulatedDevice) {
    DeviceGuard guard;
    struct Case {
        int w, h;
        float density;
        // Density times 160, written out: 2.75 gives 440 and 2.0 gives 320. The last case has a
        // density of 0, which must be passed on as 0 and not replaced by a default.
        int dpi;
    };
    for (Case c :
         {Case{1080, 2340, 2.75f, 440}, Case{1536, 2048, 2.0f, 320}, Case{1080, 1920, 0.0f, 0}}) {
        SCOPED_TRACE(c.w);
        auto p = engine::Device::profile();
        p.screenWidth = c.w;
        p.screenHeight = c.h;
        p.density = c.density;
        engine::Device::setProfile(p);

        JavaObject metrics = JavaObject::construct("android.util.DisplayMetrics");
        // Shows that the numbers read further down were put there by getMetrics.
        EXPECT_EQ(metrics.get<int32_t>("widthPixels"), 0) << "a new DisplayMetrics is empty";
        JavaObject display =
            activity().call<JavaObject>("getWindowManager").call<JavaObject>("getDefaultDisplay");
        // The metrics object is filled in place: the call returns nothing, and the caller's own
        // reference shows the result.
        display.call<void>("getMetrics", metrics);
        EXPECT_EQ(metrics.get<int32_t>("widthPixels"), c.w);
        EXPECT_EQ(metrics.get<int32_t>("heightPixels"), c.h);
        EXPECT_FLOAT_EQ(metrics.get<float>("density"), c.density);
        EXPECT_EQ(metrics.get<int32_t>("densityDpi"), c.dpi);
        EXPECT_FLOAT_EQ(metrics.get<float>("scaledDensity"), c.density);
        EXPECT_FLOAT_EQ(metrics.get<float>("xdpi"), c.density * 160);
        EXPECT_FLOAT_EQ(metrics.get<float>("ydpi"), c.density * 160);
    }
}

TEST(AndroidPlatform, GetMetricsRefusesWhatIsNotAMetricsObject) {
    JavaObject display =
        activity().call<JavaObject>("getWindowManager").call<JavaObject>("getDefaultDisplay");
    // Three ways to get the argument wrong: a null reference, an object of another class and no
    // argument at all. Each must raise a Java exception and not end in a bad cast.
    EXPECT_THROW(display.call<void>("getMetrics", JavaObject()), JavaException);
    EXPECT_THROW(display.call<void>("getMetrics", activity()), JavaException);
    EXPECT_THROW(display.call<void>("getMetrics"), JavaException);
}

TEST(AndroidPlatform, TheActivityCanBeMadeToFail) {
    // The fault acts on this one static field and ends with the scope, so other tests can get the
    // activity again.
    ScopedJavaFault fault(AndroidPlatform::kPlayerClass, "currentActivity");
    EXPECT_THROW(activity(), JavaException);
}

}  // namespace
}  // namespace sdk::bridge
