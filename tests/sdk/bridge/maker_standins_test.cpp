// The Linux stand-ins of the maker's access-log helper and of the vibration plug-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/Log.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaRegistry.h"
#include "sdk/bridge/TamselAccessLogUtility.h"
#include "sdk/bridge/VibrationPlugin.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace sdk::bridge {
namespace {

struct TempDir {
    q14test::TempDir dir{"bridge"};
    fs::path path = dir.path();
};

TEST(TamselAccessLogUtility, UserIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir dir;
    std::string id = TamselAccessLogUtility::userId(dir.path);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(TamselAccessLogUtility::userId(dir.path), id) << "the next launch keeps it";

    // Has the same path as the first folder, as the process and the test are the same. Building it
    // empties that folder, so the id file is gone and the next call has to draw a new id, as on a
    // new install.
    TempDir other;
    EXPECT_NE(TamselAccessLogUtility::userId(other.path), id) << "each install draws its own";
}

TEST(TamselAccessLogUtility, ADamagedIdFileIsSetAsideAndReplaced) {
    TempDir dir;
    // The upper-case digits and the valid id with text after it show that the whole content must
    // match, not just its start or its length.
    for (const char* damaged : {"not an id", "0123456789ABCDEF0123456789ABCDEF",
                                "0123456789abcdef0123456789abcdef&x=1", ""}) {
        SCOPED_TRACE(damaged);
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before userId reads it.
        std::ofstream(dir.path / TamselAccessLogUtility::kIdFileName) << damaged;
        std::string id = TamselAccessLogUtility::userId(dir.path);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        std::ifstream aside(dir.path /
                            (std::string(TamselAccessLogUtility::kIdFileName) + ".damaged"));
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        // The folder is the same for each round, so the copy set aside last time must have been
        // replaced by this one.
        EXPECT_EQ(kept, damaged);
        EXPECT_EQ(TamselAccessLogUtility::userId(dir.path), id);
    }
}

TEST(TamselAccessLogUtility, CountryIsTheLocaleRegionOrNothing) {
    struct Case {
        const char* locale;
        const char* country;
    };
    // The encoding and the modifier are dropped and the region is put in capitals, so
    // de_de.utf8@euro gives DE. A region may be digits, as in 419. One with other characters after
    // it gives nothing; it is not trimmed to US.
    for (Case c : {Case{"ja_JP.UTF-8", "JP"}, Case{"en_US", "US"}, Case{"de_de.utf8@euro", "DE"},
                   Case{"es_419.UTF-8", "419"}, Case{"C.UTF-8", ""}, Case{"POSIX", ""},
                   Case{"en_US&x=1", ""}, Case{"en_", ""}, Case{"", ""}}) {
        EXPECT_EQ(TamselAccessLogUtility::countryOf(c.locale), c.country) << c.locale;
    }
}

TEST(TamselAccessLogUtility, ServedThroughTheBridge) {
    TempDir dir;
    TamselAccessLogUtility::define(dir.path);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // LC_ALL outranks the other locale variables, so the country below does not depend on the
    // machine's own settings.
    JavaClass util(TamselAccessLogUtility::kClassName);
    auto id = util.callStatic<std::string>("getUserId");
    EXPECT_EQ(id, TamselAccessLogUtility::userId(dir.path));
    EXPECT_EQ(util.callStatic<std::string>("getCountry"), "JP");
    ::unsetenv("LC_ALL");
    EXPECT_THROW(util.callStatic<std::string>("getUserId", 1), JavaException);
    // The registry is shared by the process, so the class is taken out again for the tests that
    // follow.
    JavaRegistry::shared().undefine(TamselAccessLogUtility::kClassName);
}

TEST(VibrationPlugin, RecordsAndLogsEachRequest) {
    engine::LogCapture log;
    // The list of requests is static, so entries from earlier use have to go before counting.
    VibrationPlugin::clearRequests();
    VibrationPlugin::define("com.example.test.Vibrator");
    JavaClass plugin("com.example.test.Vibrator");
    plugin.callStatic<void>("vibrate", 3);
    plugin.callStatic<void>("vibrate", 6);
    auto got = VibrationPlugin::requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].milliseconds, 3);
    EXPECT_EQ(got[1].milliseconds, 6);
    // The log line is made of the name given to define, the method and its argument, so the
    // plug-in works under any class name.
    EXPECT_TRUE(log.contains("com.example.test.Vibrator.vibrate(3)"));
    EXPECT_THROW(plugin.callStatic<void>("vibrate", -1), JavaException);
    EXPECT_THROW(plugin.callStatic<void>("vibrate", int64_t{3}), JavaException) << "int only";
    // The two refused calls left no entry, so the argument is checked before a request is
    // recorded.
    EXPECT_EQ(VibrationPlugin::requests().size(), 2u);
    JavaRegistry::shared().undefine("com.example.test.Vibrator");
}

}  // namespace
}  // namespace sdk::bridge
