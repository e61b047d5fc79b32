#include <gtest/gtest.h>

#include "engine/device/Platform.h"
#include "engine/runtime/RuntimeOptions.h"

using namespace engine;

namespace {
// Takes the vector by value, so putting the program name at index 0 leaves the caller's list
// alone. That is why the loops below can still print args[0] as the option.
std::variant<RuntimeOptions, RuntimeOptions::Error> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quillo14");
    return RuntimeOptions::parse(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(RuntimeOptions, PresetsAndExplicitDeviceValues) {
    auto r = parse({"--headless", "--fast", "--device", "phone", "--language", "English"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(r));
    auto& o = std::get<RuntimeOptions>(r);
    EXPECT_TRUE(o.headless && o.fast);
    EXPECT_EQ(o.device.screenHeight, 2400);
    EXPECT_EQ(o.device.systemLanguage, "English");

    auto c = parse({"--screen", "1200x1920", "--safe-area", "0,60,1200,1800", "--density", "2",
                    "--platform", "iOS"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(c));
    auto& d = std::get<RuntimeOptions>(c).device;
    EXPECT_EQ(d.screenWidth, 1200);
    EXPECT_EQ(d.safeArea, (Rect{0, 60, 1200, 1800}));
    EXPECT_FLOAT_EQ(d.density, 2);
    EXPECT_EQ(d.platform, Platform::iOS);
}

TEST(RuntimeOptions, OnlyThePlatformNamesTheAppKnowsAreAccepted) {
    for (const char* name : {Platform::Android, Platform::iOS, Platform::Linux}) {
        auto r = parse({"--platform", name});
        ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(r)) << name;
        EXPECT_EQ(std::get<RuntimeOptions>(r).device.platform, name);
    }
    // Another engine's spelling, a wrong case, an empty name: refused with the names to use.
    for (const char* name : {"IPhonePlayer", "ios", "android", "", "LinuxPlayer"}) {
        auto r = parse({"--platform", name});
        ASSERT_TRUE(std::holds_alternative<RuntimeOptions::Error>(r)) << name;
        const auto& e = std::get<RuntimeOptions::Error>(r);
        EXPECT_EQ(e.exitCode, 2) << name;
        EXPECT_NE(e.message.find("Android, iOS, Linux"), std::string::npos) << e.message;
    }
}

// The closed ends of the ranges: density 0.5 and 16, run time 0 and 1e7 seconds. A data folder
// that does not exist yet is accepted too.
TEST(RuntimeOptions, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    for (auto args : std::vector<std::vector<const char*>>{
             {"--density", "16"},
             {"--density", "0.5"},
             {"--max-seconds", "0"},
             {"--max-seconds", "1e7"},
             {"--data-dir", "/tmp"},
             {"--data-dir", "/tmp/q14-not-made-yet"},
         }) {
        EXPECT_TRUE(std::holds_alternative<RuntimeOptions>(parse(args)))
            << args[0] << " " << args[1];
    }
}

TEST(RuntimeOptions, FullScreenOrAWindowOfASize) {
    auto r = parse({});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(r));
    EXPECT_FALSE(std::get<RuntimeOptions>(r).fullScreen);
    EXPECT_EQ(std::get<RuntimeOptions>(r).windowWidth, 0) << "fitted to the desktop";
    auto f = parse({"--fullscreen"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(f));
    EXPECT_TRUE(std::get<RuntimeOptions>(f).fullScreen);
    auto w = parse({"--window", "540x960"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(w));
    EXPECT_FALSE(std::get<RuntimeOptions>(w).fullScreen);
    EXPECT_EQ(std::get<RuntimeOptions>(w).windowWidth, 540);
    EXPECT_EQ(std::get<RuntimeOptions>(w).windowHeight, 960);
    auto both = parse({"--fullscreen", "--window", "540x960"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions::Error>(both));
    EXPECT_EQ(std::get<RuntimeOptions::Error>(both).exitCode, 2);
}

TEST(RuntimeOptions, FastAloneRunsHeadless) {
    auto r = parse({"--fast"});
    ASSERT_TRUE(std::holds_alternative<RuntimeOptions>(r));
    EXPECT_TRUE(std::get<RuntimeOptions>(r).headless);
}

TEST(RuntimeOptions, BadValuesExitWithStatusTwo) {
    for (auto args : std::vector<std::vector<const char*>>{
             {"--device", "watch"},       {"--screen", "1080"},
             {"--screen", "0x100"},       {"--safe-area", "0,0,2000,100"},
             {"--safe-area", "0,0,100"},  {"--density", "-1"},
             {"--density", "0"},          {"--density", "nan"},
             {"--density", "inf"},        {"--density", "1e30"},
             {"--max-seconds", "nan"},    {"--max-seconds", "-1"},
             {"--max-seconds", "inf"},    {"--safe-area", "nan,0,100,100"},
             {"--data-dir", "/dev/null"}, {"--data-dir", "/etc/hostname"},
             {"--script", "/tmp"},        {"--config", "/tmp"},
             {"--no-such-option"},        {"--window", "640"},
             {"--window", "0x480"},       {"--window", "640x480x2"},
         }) {
        auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<RuntimeOptions::Error>(r))
            << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(std::get<RuntimeOptions::Error>(r).exitCode, 2);
        EXPECT_FALSE(std::get<RuntimeOptions::Error>(r).message.empty());
    }
}
