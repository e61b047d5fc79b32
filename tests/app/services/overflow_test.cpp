/*
 * Feeds numbers from the edges of their types into code that turns stored or configured values
 * into durations and dates. The fixture tests plant a value in the preferences or in a stored
 * config file, run the component or client over it, and read back what was saved or reported. The
 * plain tests call the settings parser and the wall clock directly. Stored and computed times are
 * expected to be clamped, while settings out of range are refused with an error.
 */
#include <chrono>
#include <fstream>
#include <limits>
#include <string>

#include "ServicesFixture.h"
#include "app/core/BuildConfig.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "engine/core/WallClock.h"

using Tamsel::Helper::Firebase::FirebaseAnalyticsUtility;
using namespace std::chrono_literals;
namespace rc = sdk::remote_config;

namespace {

class OverflowTest : public ServicesFixture {
protected:
    // The templates must be registered before instantiate can find one by name, and Instance() is
    // read last because the new object is what sets it.
    FirebaseAnalyticsUtility* create() {
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
        world->instantiate("FirebaseAnalyticsUtility", {0, 0, 0}, "FirebaseAnalyticsUtility");
        return FirebaseAnalyticsUtility::Instance();
    }
    // Bit 62, ORed onto a tick count. The largest count used here, about 3.16e18, is below 2^62
    // (about 4.61e18), so the mark never collides with the bits of the count.
    static constexpr int64_t kMark = int64_t{1} << 62;
};

// A property that was not set reads as -1, which lies outside the ranges checked below and so
// fails the test instead of passing unnoticed.
int64_t number(const std::optional<std::string>& s) {
    return s ? std::stoll(*s) : -1;
}

}  // namespace

// Stored numbers that become durations or time points are held to what the types can take
// (this runs under UBSan too, where any overflow stops the test).
TEST_F(OverflowTest, StoredPlayTimeAndFirstBootNumbersAtTheEdgesOfTheirRange) {
    auto* a = create();
    auto& prefs = engine::PrefsStore::shared();
    const int64_t max = std::numeric_limits<int64_t>::max();

    prefs.setString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds, std::to_string(max - 10));
    // Moves the world's clock instead of waiting. With 10 seconds of room left, adding 90 would
    // run 80 past the maximum.
    world->wallClock().moveBy(90s);
    a->SavePlayTimeSeconds();
    EXPECT_EQ(prefs.getString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds),
              std::to_string(max))
        << "saturates instead of wrapping round";
    EXPECT_EQ(number(userProperty("play_time_minutes")), max / 60);

    // A negative total must not be carried on: saving brings it up to 0.
    prefs.setString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds, "-400");
    a->SavePlayTimeSeconds();
    EXPECT_EQ(prefs.getString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds), "0");

    struct Boot {
        const char* what;
        int64_t stored;
        int64_t minDays, maxDays;  // whole days from then to now (2026 or so)
    };
    // The day ranges are wide so that the test keeps passing for decades. From year 1 to 2026 is
    // about 739,600 days, and from the end of 9999 back to 2026 about -2,912,000.
    const Boot boots[] = {
        {"tick 0 (year 1)", kMark, 738'000, 760'000},
        {"tick 0 without the mark", 0, 738'000, 760'000},
        {"the last tick of 9999", 3'155'378'975'999'999'999 | kMark, -2'940'000, -2'900'000},
    };
    for (const Boot& b : boots) {
        SCOPED_TRACE(b.what);
        prefs.setString(FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr,
                        std::to_string(b.stored));
        a->SetUserPropertySinceFirstBoot();
        int64_t days = number(userProperty("since_first_boot_days"));
        int64_t minutes = number(userProperty("since_first_boot_minutes"));
        EXPECT_GE(days, b.minDays);
        EXPECT_LE(days, b.maxDays);
        // Minutes go past 32 bits for 9999 and are held there.
        int64_t expected = std::clamp<int64_t>(days * 1440, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
        // Days drop the part of a day that minutes still count, hence the slack of 1440. For year
        // 9999 about -2,912,000 * 1440 is -4.19e9, below the 32-bit minimum, so both sides sit at
        // -2,147,483,648.
        EXPECT_LE(std::abs(minutes - expected), 1440);
        // The stored value is kept: it names a time, if an odd one.
        EXPECT_EQ(prefs.getString(FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr),
                  std::to_string(b.stored));
        // Decoding holds the time point to the clock's range.
        auto t = FirebaseAnalyticsUtility::DecodeUtcTicks(b.stored);
        // The macro's two arguments are "days < 0" and "t > now": a negative day count must go
        // with a decoded time in the future, which holds for the 9999 row even after clamping.
        EXPECT_EQ(days<0, t> world->wallClock().now());
    }
}

TEST_F(OverflowTest, StoredRemoteConfigTimesOfAnySizeAreHeldToTheClocksRange) {
    struct Case {
        const char* what;
        const char* members;
    };
    // The members are JSON fragments pasted into the stored file below. They cover a double far
    // beyond 64 bits, the signed and unsigned 64-bit limits, and values that are not numbers at
    // all.
    const Case cases[] = {
        {"1e300", R"("fetchTimeMs": 1e300, "throttledEndTimeMs": 1e300, "fetchedTimeMs": 1e300,
                     "recentFetchesMs": [1e300])"},
        {"the ends of 64 bits",
         R"("fetchTimeMs": 9223372036854775807, "throttledEndTimeMs": 18446744073709551615,
            "fetchedTimeMs": -9223372036854775808, "recentFetchesMs": [9223372036854775807, -1])"},
        {"wrong types", R"("fetchTimeMs": "soon", "throttledEndTimeMs": [1], "fetchedTimeMs": {})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir / "remote_config.json";
        std::ofstream(file) << R"({"version": 1, "fetched": {"Count": "4"}, "active": {}, )"
                            << c.members << "}";
        rc::RemoteConfigOptions o;
        o.storageFile = file;
        o.address = "http://127.0.0.1:9/";  // nothing listens: a fetch fails fast
        o.settings.fetchTimeoutInMilliseconds = 200;
        rc::RemoteConfigClient client(o);
        auto info = client.info();
        EXPECT_LE(info.throttledEndTime, std::chrono::system_clock::now() + 25h)
            << "a stored throttle never lasts beyond the client's own longest";
        // The largest possible cache age meets the extreme stored fetch time, so careless
        // arithmetic on the two would overflow. Just the end of the fetch is checked, not whether
        // it succeeded.
        auto t = client.fetchAsync(std::chrono::milliseconds::max());
        EXPECT_TRUE(t.wait(10s));
        std::filesystem::remove(file);
    }
}

TEST(BuildConfigRanges, MillisecondSettingsBeyondASaneRangeAreRefused) {
    struct Case {
        const char* members;
        bool accepted;
    };
    // The rows straddle each limit: 600,000 ms is ten minutes and 2,678,400,000 ms is 31 days.
    // Both are accepted, and one millisecond more is refused.
    const Case cases[] = {
        {R"("fetchTimeoutMs": 600000)", true},
        {R"("fetchTimeoutMs": 600001)", false},
        {R"("fetchTimeoutMs": 18446744073709551615)", false},
        {R"("fetchTimeoutMs": 1e300)", false},
        {R"("minimumFetchIntervalMs": 2678400000)", true},
        {R"("minimumFetchIntervalMs": 2678400001)", false},
        {R"("minimumFetchIntervalMs": 9223372036854775807)", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto config = Tamsel::Quillo14::BuildConfig::parse(
            std::string(R"({"remoteConfig": {)") + c.members + "}}", &error);
        EXPECT_EQ(config.has_value(), c.accepted) << c.members << ": " << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("remoteConfig."), std::string::npos) << error;
        }
    }
}

TEST(WallClockRanges, MovesAndDatesBeyondATimePointAreClamped) {
    engine::WallClock wall({}, nullptr);
    // This many milliseconds cannot be expressed in the clock's finer unit, so the move has to be
    // clamped before it is converted. The result must stay short of 2262, where 64-bit nanoseconds
    // since 1970 run out.
    wall.moveBy(std::chrono::milliseconds::max());
    auto far = engine::WallClock::toUtc(wall.now());
    EXPECT_GE(far.year, 2060);
    EXPECT_LT(far.year, 2262);
    // The clock stands near its upper end, so the second move makes sure that it is pushed against
    // the lower one.
    wall.moveBy(std::chrono::milliseconds::min());
    wall.moveBy(std::chrono::milliseconds::min());
    EXPECT_GT(engine::WallClock::toUtc(wall.now()).year, 1677);
    // All four years lie outside what a nanosecond time point can hold. Clamping must still leave
    // them on the right side of 1970, and they are far enough from it that no time zone offset
    // matters.
    for (int year : {1, 1000, 2300, 9999}) {
        engine::DateTime d{year, 12, 31, 23, 59, 59, 999};
        auto local = engine::WallClock::fromLocal(d);
        auto utc = engine::WallClock::fromUtc(d);
        EXPECT_EQ(year < 1970, local < std::chrono::system_clock::time_point{}) << year;
        EXPECT_EQ(year < 1970, utc < std::chrono::system_clock::time_point{}) << year;
    }
}
