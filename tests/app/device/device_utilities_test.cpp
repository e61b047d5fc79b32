// Screen scale, the tablet and long-screen tests, and the vibrations, on emulated devices.
#include <gtest/gtest.h>

#include "app/core/BuildConfig.h"
#include "app/services/att/ATTPlatformUtility.h"
#include "app/services/device/DisplayMetricsAndroid.h"
#include "app/services/device/PlatformUtility.h"
#include "app/services/device/UniAndroidVibration.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/runtime/RuntimeOptions.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaRegistry.h"
#include "sdk/bridge/ScopedJavaFault.h"
#include "sdk/bridge/VibrationPlugin.h"

namespace {

// Runs the screen-measuring and vibration helpers against made-up device profiles. The profile and
// the metrics read from it outlive a single test, so SetUp saves the profile, TearDown puts it
// back, and both drop the metrics already read. Each test picks its device through device(), then
// asks PlatformUtility or DisplayMetricsAndroid and compares the answers. Bridge failures are
// staged with scoped faults that end with their block.
class DeviceUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Device::profile();
        engine::Log::setStderr(false);
        DisplayMetricsAndroid::Reset();
    }
    void TearDown() override {
        engine::Device::setProfile(saved);
        DisplayMetricsAndroid::Reset();
    }
    // Starts from the current profile, so fields not named here keep their values. The reset comes
    // with every change because metrics once read are kept; without it the next case would still
    // see the previous screen.
    static void device(int w, int h, float density, const char* platform = "Android") {
        auto p = engine::Device::profile();
        p.screenWidth = w;
        p.screenHeight = h;
        p.density = density;
        p.platform = platform;
        engine::Device::setProfile(p);
        DisplayMetricsAndroid::Reset();
    }
    engine::DeviceProfile saved;
};

// The tablet test works in dp, pixels divided by scale, and does not depend on orientation. 1080 ×
// 1920 at 2.625 is about 411 × 731 dp, too narrow for the 480 × 640 pair, while the same pixels at
// density 0 count as 1080 × 1920 dp and pass.
TEST_F(DeviceUtilitiesTest, TheDeviceCases) {
    struct Case {
        int w, h;
        float density;
        float scale;
        bool tablet, longer16to9, longer215;
    };
    const Case cases[] = {
        {1080, 2340, 2.75f, 2.75f, false, true, true},      // 393 × 851 dp, ratio 2.17
        {1200, 1920, 2.0f, 2.0f, true, false, false},       // 600 × 960 dp: the second pair
        {1536, 2048, 2.0f, 2.0f, true, false, false},       // 768 × 1024 dp: both pairs
        {2048, 1536, 2.0f, 2.0f, true, false, false},       // the same, landscape
        {1080, 1920, 2.625f, 2.625f, false, false, false},  // exactly 16:9 is not longer
        {1080, 2160, 2.625f, 2.625f, false, true, false},   // 2.0
        {1080, 1920, 0.0f, 1.0f, true, false, false},       // density 0: scale 1, 1080 × 1920 dp
        {1080, 1920, -3.0f, 1.0f, true, false, false},      // negative density
        {959, 719, 1.0f, 1.0f, true, false, false},         // 480 × 640 pair holds
        {639, 479, 1.0f, 1.0f, false, false, false},        // just under both pairs
    };
    for (const auto& c : cases) {
        // Names the failing row, as all rows share the same four expectations.
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "@" << c.density);
        device(c.w, c.h, c.density);
        EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), c.scale);
        EXPECT_EQ(PlatformUtility::IsTablet(), c.tablet);
        EXPECT_EQ(PlatformUtility::IsLongerThan16to9(), c.longer16to9);
        EXPECT_EQ(PlatformUtility::IsLongerThan215to100(), c.longer215);
    }
}

TEST_F(DeviceUtilitiesTest, SevenMetricsReadOnceThroughTheBridge) {
    device(1080, 2340, 2.75f);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::Density(), 2.75f);
    // Android counts 160 dpi as density 1, so 2.75 × 160 = 440.
    EXPECT_EQ(DisplayMetricsAndroid::DensityDPI(), 440);
    EXPECT_EQ(DisplayMetricsAndroid::WidthPixels(), 1080);
    EXPECT_EQ(DisplayMetricsAndroid::HeightPixels(), 2340);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::ScaledDensity(), 2.75f);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::XDPI(), 440.0f);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::YDPI(), 440.0f);

    // A later display change is not seen.
    auto p = engine::Device::profile();
    // Changes the profile directly, since device() would also reset the metrics and hide that the
    // first reading is kept.
    p.screenWidth = 1536;
    p.density = 2.0f;
    engine::Device::setProfile(p);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::Density(), 2.75f);
    EXPECT_EQ(DisplayMetricsAndroid::WidthPixels(), 1080);
}

TEST_F(DeviceUtilitiesTest, OffAndroidTheMetricsStayZero) {
    device(1536, 2048, 2.0f, engine::Platform::Linux);
    EXPECT_EQ(DisplayMetricsAndroid::Density(), 0.0f);
    EXPECT_EQ(DisplayMetricsAndroid::WidthPixels(), 0);
    EXPECT_FALSE(PlatformUtility::IsTablet()) << "neither Android nor iOS";
    EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), 1.0f);
    EXPECT_FALSE(PlatformUtility::IsLongerThan16to9()) << "2048 / 1536 = 1.33";

    // iOS is measured with the device's own scale.
    device(1536, 2048, 2.0f, engine::Platform::iOS);
    EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), 2.0f);
    EXPECT_TRUE(PlatformUtility::IsTablet());
    device(1170, 2532, 3.0f, engine::Platform::iOS);
    EXPECT_FALSE(PlatformUtility::IsTablet());
    device(1170, 2532, 0.0f, engine::Platform::iOS);
    EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), 1.0f);
}

TEST_F(DeviceUtilitiesTest, EveryHelperKnowsIosByTheOneNameTheCommandLineTakes) {
    // A tablet started as an iOS device: the tablet test and the tracking prompt agree.
    const char* args[] = {"quillo14", "--device", "tablet", "--platform", engine::Platform::iOS};
    auto parsed = engine::RuntimeOptions::parse(5, args);
    ASSERT_TRUE(std::holds_alternative<engine::RuntimeOptions>(parsed));
    engine::Device::setProfile(std::get<engine::RuntimeOptions>(parsed).device);
    DisplayMetricsAndroid::Reset();
    EXPECT_TRUE(PlatformUtility::IsTablet());
    EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), engine::Device::density());
    EXPECT_TRUE(Tamsel::Helper::ATTDialog::ATTPlatformUtility::HasTrackingPrompt());
    // On Android neither sees iOS.
    device(1536, 2048, 2.0f, engine::Platform::Android);
    EXPECT_FALSE(Tamsel::Helper::ATTDialog::ATTPlatformUtility::HasTrackingPrompt());
}

TEST_F(DeviceUtilitiesTest, ABridgeFailureReachesTheCallerAndTheNextUseReadsAgain) {
    device(1200, 1920, 2.0f);
    {
        // The fault lasts until the end of this block. The second call throws as well, so a failed
        // read is not kept as if it had succeeded.
        sdk::bridge::ScopedJavaFault fault("android.view.Display", "getMetrics");
        EXPECT_THROW(DisplayMetricsAndroid::Density(), sdk::bridge::JavaException);
        EXPECT_THROW(PlatformUtility::IsTablet(), sdk::bridge::JavaException);
    }
    // No reset in between: the read is simply tried again and finds 600 × 960 dp.
    EXPECT_TRUE(PlatformUtility::IsTablet());
}

TEST_F(DeviceUtilitiesTest, VibrationsReachThePluginNamedInTheBuildSettings) {
    // The build settings are shared by the whole process, so they are put back at the end for the
    // tests that follow.
    const auto savedConfig = Tamsel::Quillo14::BuildConfig::current();
    auto c = savedConfig;
    c.vibrationPluginClass = "org.example.test.Buzz";
    Tamsel::Quillo14::BuildConfig::setCurrent(c);
    // Comes after the settings change, so that the class defined is the one they now name.
    UniAndroidVibration::DefineJavaClass();
    // Requests from earlier calls would upset the count of two below.
    sdk::bridge::VibrationPlugin::clearRequests();
    engine::LogCapture log;

    EXPECT_EQ(UniAndroidVibration::PackageClassPath(), "org.example.test.Buzz");
    PlatformUtility::VibrateVeryShort();
    PlatformUtility::VibrateShort();
    auto got = sdk::bridge::VibrationPlugin::requests();
    // An assertion that stops the test, because the next lines index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].milliseconds, 3);
    EXPECT_EQ(got[1].milliseconds, 6);
    EXPECT_TRUE(log.contains("org.example.test.Buzz.vibrate(3)"));
    {
        sdk::bridge::ScopedJavaFault fault("org.example.test.Buzz", "vibrate");
        EXPECT_THROW(PlatformUtility::VibrateShort(), sdk::bridge::JavaException);
    }
    // With the class gone from the registry the call throws instead of passing silently.
    sdk::bridge::JavaRegistry::shared().undefine("org.example.test.Buzz");
    EXPECT_THROW(UniAndroidVibration::Vibrate(3), sdk::bridge::JavaException) << "no plug-in";
    Tamsel::Quillo14::BuildConfig::setCurrent(savedConfig);
}

}  // namespace
