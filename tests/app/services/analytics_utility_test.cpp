/*
 * Drives the analytics utility on a clock moved by hand and checks what it leaves in the
 * preferences, the log and the analytics records. Most tests call create() for the single
 * instance, call one of its reporting methods, then read the result back through userProperty() or
 * records(). The first-boot and play-time figures are derived from text in the preferences, so
 * those tests also plant malformed text or reopen the file as a later launch would. The last test
 * reads the same records again through the dump.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServicesFixture.h"
#include "app/services/analytics/AnalyticsDump.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "app/services/remote_config/RuntimeInitializer.h"

using Tamsel::Helper::Firebase::FirebaseAnalyticsUtility;
using namespace std::chrono_literals;

namespace {

class AnalyticsUtilityTest : public ServicesFixture {
protected:
    // The templates are registered first because instantiate() finds its template by name. The
    // result is the static instance, not the object just made, so a second call while one is alive
    // would return the first component.
    FirebaseAnalyticsUtility* create() {
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
        world->instantiate("FirebaseAnalyticsUtility", {0, 0, 0}, "FirebaseAnalyticsUtility");
        return FirebaseAnalyticsUtility::Instance();
    }
    // Reads the installed store, whereas storedOnDisk() shows what has reached the file. The
    // marker text tells a missing key from one stored with an empty value.
    static std::string stored(const char* key) {
        return engine::PrefsStore::shared().getString(key, "<absent>");
    }
    // A new store object on the same file: what the next launch would read.
    std::string storedOnDisk(const char* key) const {
        engine::PrefsStore reopened(dir / "prefs.json");
        return reopened.getString(key, "<absent>");
    }
};

}  // namespace

TEST_F(AnalyticsUtilityTest, FirstBootIsStoredAsUtcTicksAndALaterLaunchCountsFromIt) {
    engine::LogCapture log;
    auto* a = create();
    ASSERT_NE(a, nullptr);
    const auto firstBoot = world->wallClock().now();
    a->SetUserPropertySinceFirstBoot();
    EXPECT_EQ(userProperty("since_first_boot_days"), "0");
    EXPECT_EQ(userProperty("since_first_boot_minutes"), "0");
    EXPECT_TRUE(log.contains("since_first_boot_days:0"));
    EXPECT_TRUE(log.contains("since_first_boot_minutes:0"));

    std::string text = storedOnDisk(FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr);
    int64_t encoded = std::stoll(text);
    // The shift leaves just bits 63 and 62. The result is 1 when the sign bit is clear and bit 62
    // is set, so the stored number stays positive while carrying its mark.
    EXPECT_EQ(encoded >> 62, 1) << "top two bits 01 mark the value as UTC";
    auto decoded = FirebaseAnalyticsUtility::DecodeUtcTicks(encoded);
    // A tick is 100 ns and the test reads the clock separately from the utility, so the two times
    // are compared within a millisecond and not for equality.
    EXPECT_LT(std::chrono::abs(decoded - firstBoot), 1ms);

    // 25 hours is one whole day, and 25 * 60 = 1500 minutes: the minutes are the full span, not
    // the remainder after the days.
    world->wallClock().moveBy(25h);
    a->SetUserPropertySinceFirstBoot();
    EXPECT_EQ(userProperty("since_first_boot_days"), "1");
    EXPECT_EQ(userProperty("since_first_boot_minutes"), "1500");
    EXPECT_EQ(storedOnDisk(FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr), text)
        << "kept, not rewritten";
}

TEST_F(AnalyticsUtilityTest, TicksCountFromYearOneWithTheUtcMark) {
    using TP = FirebaseAnalyticsUtility::TimePoint;
    // TP{} is 1970-01-01, which lies 719162 days after 0001-01-01. At 864000000000 ticks a day
    // that gives 621355968000000000, and the UTC mark is then set in bit 62.
    EXPECT_EQ(FirebaseAnalyticsUtility::EncodeUtcTicks(TP{}), 621355968000000000LL | (1LL << 62));
    // 2024-03-01 12:34:56.789 UTC
    TP t = TP{} + 1709296496789ms;
    // One millisecond is 10000 ticks, so 1709296496789 ms becomes 17092964967890000 ticks on top
    // of the 1970 offset.
    EXPECT_EQ(FirebaseAnalyticsUtility::EncodeUtcTicks(t),
              (621355968000000000LL + 17092964967890000LL) | (1LL << 62));
    // The round trip is exact because t is a whole number of ticks. Decoding has to remove both
    // the mark and the 1970 offset.
    EXPECT_EQ(FirebaseAnalyticsUtility::DecodeUtcTicks(FirebaseAnalyticsUtility::EncodeUtcTicks(t)),
              t);
}

TEST_F(AnalyticsUtilityTest, AStoredFirstBootThatIsNotANumberIsTreatedAsAbsent) {
    // The cases are a word, digits with trailing text, a negative number, and twenty digits that
    // do not fit in 64 bits. A parser that stops at the first bad character would accept "12abc"
    // as 12.
    for (const char* bad : {"yesterday", "12abc", "-5", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        engine::PrefsStore::shared().setString(
            FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr, bad);
        // The component is made on the first pass and reused after that. Later passes therefore
        // also show that the stored text is read again on each call, not remembered from the
        // first.
        if (!FirebaseAnalyticsUtility::Instance()) create();
        FirebaseAnalyticsUtility::Instance()->SetUserPropertySinceFirstBoot();
        // With the first boot replaced by the current time, the elapsed span is zero.
        EXPECT_EQ(userProperty("since_first_boot_days"), "0");
        EXPECT_EQ(userProperty("since_first_boot_minutes"), "0");
        int64_t encoded =
            std::stoll(stored(FirebaseAnalyticsUtility::prefKeyFirstBootDateTimeUTCStr));
        EXPECT_EQ(encoded >> 62, 1) << "replaced by the current time";
    }
}

TEST_F(AnalyticsUtilityTest, PlayTimeMinutesComeFromTheStoredSecondsAndBadTextCountsAsZero) {
    // One stored text with the whole minutes and the seconds line it must produce. Minutes are
    // cut, not rounded: 59 s gives 0, and 7261 s gives 121 with one second left over.
    struct Case {
        const char* stored;
        const char* minutes;
        const char* secsLine;
    };
    const Case cases[] = {
        {"59", "0", "play_time_secs:59"},       {"120", "2", "play_time_secs:120"},
        {"7261", "121", "play_time_secs:7261"}, {"lots", "0", "play_time_secs:0"},
        {"", "0", "play_time_secs:0"},
    };
    auto* a = create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A capture per case keeps an earlier case's lines from satisfying the check;
        // "play_time_minutes:0" is expected in several of them.
        engine::LogCapture log;
        engine::PrefsStore::shared().setString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds,
                                               c.stored);
        a->SetUserPropertyPlayTime();
        EXPECT_EQ(userProperty("play_time_minutes"), c.minutes);
        EXPECT_TRUE(log.contains(c.secsLine));
        EXPECT_TRUE(log.contains(std::string("play_time_minutes:") + c.minutes));
    }
}

TEST_F(AnalyticsUtilityTest, EveryForegroundSecondIsCountedOnceAcrossPausesAndQuit) {
    auto* a = create();
    const char* key = FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds;
    // Creating the component writes no play time; the key first appears when a period is saved.
    EXPECT_EQ(stored(key), "<absent>");

    // 90.9 s is stored as 90. The pause also reports the property, 90 / 60 = 1 minute.
    world->wallClock().moveBy(90900ms);
    world->applicationPause(true);
    EXPECT_EQ(storedOnDisk(key), "90") << "whole seconds, saved at once";
    EXPECT_EQ(userProperty("play_time_minutes"), "1");

    world->wallClock().moveBy(10min);  // in the background
    world->applicationQuit();
    EXPECT_EQ(storedOnDisk(key), "90") << "a quit after a pause adds nothing";

    // Resuming opens a new counting period, which leaves the ten background minutes out.
    world->applicationPause(false);
    world->wallClock().moveBy(20500ms);
    // The save adds 20 of the 20.5 s, giving 110, and the quit adds the next 10, giving 120. The
    // 0.9 s cut at the first pause is not carried over; with it the total would reach 121.
    a->SavePlayTimeSeconds();
    world->wallClock().moveBy(10s);
    world->applicationQuit();
    EXPECT_EQ(storedOnDisk(key), "120")
        << "an explicit save and the quit share the period without overlap";

    // The quit closed the period and nothing has resumed since, so neither pause has any time to
    // add.
    world->applicationPause(true);
    world->applicationPause(true);
    EXPECT_EQ(storedOnDisk(key), "120");
}

// The leading digits of "12 minutes" are not salvaged: the 30 s that follow are stored as 30, not
// 42.
TEST_F(AnalyticsUtilityTest, AStoredPlayTimeThatIsNotANumberRestartsFromZero) {
    engine::PrefsStore::shared().setString(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds,
                                           "12 minutes");
    create();
    world->wallClock().moveBy(30s);
    world->applicationPause(true);
    EXPECT_EQ(storedOnDisk(FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds), "30");
}

TEST_F(AnalyticsUtilityTest, TrackingStatusTexts) {
    // -1 has a text of its own, while a number outside the known statuses, here 7, reads the same
    // as 0.
    const std::pair<int, const char*> cases[] = {
        {-1, "undefined"}, {0, "notDetermined"}, {1, "restricted"},
        {2, "denied"},     {3, "authorized"},    {7, "notDetermined"},
    };
    auto* a = create();
    for (auto [status, text] : cases) {
        SCOPED_TRACE(status);
        EXPECT_EQ(FirebaseAnalyticsUtility::GetStatusString(status), text);
        a->SetUserPropertyATTStatus(status);
        EXPECT_EQ(userProperty("current_att_status"), text);
        // The property and the event are separate calls that share the status text. The event is
        // the newest record at this point, so back() finds it.
        a->LogEventATTDialogCallback(status);
        auto last = sdk::analytics::AnalyticsClient::shared().records().back();
        EXPECT_EQ(last.name, "ATTDialogCallback");
        ASSERT_EQ(last.parameters.size(), 1u);
        EXPECT_EQ(last.parameters[0].name, "att_status");
        EXPECT_EQ(std::get<std::string>(last.parameters[0].value), text);
    }
}

TEST_F(AnalyticsUtilityTest, ScoresAndVersionsTakeTheirTextForms) {
    engine::LogCapture log;
    auto* a = create();
    // The score is cut toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give
    // -3.
    a->SetUserPropertyAverageScore(2.9f);
    EXPECT_EQ(userProperty("average_score"), "2");
    EXPECT_TRUE(log.contains("average_score:2"));
    a->SetUserPropertyAverageScore(-2.9f);
    EXPECT_EQ(userProperty("average_score"), "-2");
    a->SetUserPropertyBestScore(17);
    EXPECT_EQ(userProperty("best_score"), "17");
    EXPECT_TRUE(log.contains("best_score:17"));
    a->SetUserPropertyIOSVersion(14.5f);
    EXPECT_EQ(userProperty("ios_version"), "14.5");
    // 16.1 has no exact float form (the nearest is about 16.1000004), so this catches a conversion
    // that prints the extra digits. 14.5 is exact and would not.
    a->SetUserPropertyIOSVersion(16.1f);
    EXPECT_EQ(userProperty("ios_version"), "16.1");
    a->SetUserPropertyAppVersion();
    EXPECT_EQ(userProperty("app_version"), engine::Device::appVersionName());

    a->LogEventEndGame(42, 95);
    auto last = sdk::analytics::AnalyticsClient::shared().records().back();
    EXPECT_EQ(last.name, "end_game");
    ASSERT_EQ(last.parameters.size(), 2u);
    EXPECT_EQ(last.parameters[0].name, "score");
    // std::get throws if the value is held as another type, so this also pins the score as a
    // 64-bit integer and not text.
    EXPECT_EQ(std::get<int64_t>(last.parameters[0].value), 42);
    EXPECT_EQ(last.parameters[1].name, "playtime");
    EXPECT_EQ(std::get<int64_t>(last.parameters[1].value), 95);
}

TEST_F(AnalyticsUtilityTest, ReviewRequestReportsNameTheirAnswer) {
    auto* a = create();
    a->SetUserPropertyReviewRequestYes();
    EXPECT_EQ(userProperty("review_request"), "yes");
    a->SetUserPropertyReviewRequestLater();
    EXPECT_EQ(userProperty("review_request"), "later");
    a->SetUserPropertyReviewRequestNever();
    EXPECT_EQ(userProperty("review_request"), "never");
    a->LogEventReviewRequestYes();
    a->LogEventReviewRequestLater();
    a->LogEventStartGame();
    auto r = sdk::analytics::AnalyticsClient::shared().records();
    ASSERT_GE(r.size(), 3u);
    // Properties and events share one list, and the three property reports above come first, so
    // the events are counted back from the end.
    EXPECT_EQ(r[r.size() - 3].name, "review_request_yes");
    EXPECT_EQ(r[r.size() - 2].name, "review_request_later");
    EXPECT_EQ(r[r.size() - 1].name, "start_game");
    EXPECT_TRUE(r.back().parameters.empty());
}

TEST_F(AnalyticsUtilityTest, AspectRatioIsWidthOverHeightWithSevenDigitsAndSkippedForZeroHeight) {
    auto* a = create();
    engine::DeviceProfile p = engine::Device::profile();
    p.screenWidth = 1080;
    // With no height there is no ratio to compute, and the property is left unreported instead of
    // being sent as zero or infinity.
    p.screenHeight = 0;
    engine::Device::setProfile(p);
    a->SetUserPropertyAspectRatio();
    EXPECT_EQ(userProperty("aspect_ratio"), std::nullopt);

    p.screenHeight = 2340;
    engine::Device::setProfile(p);
    a->SetUserPropertyAspectRatio();
    // 1080 / 2340 = 0.46153846..., rounded to seven significant digits. 1080 / 1920 below is
    // exactly 0.5625 and gets no padding zeros.
    EXPECT_EQ(userProperty("aspect_ratio"), "0.4615385");
    p.screenHeight = 1920;
    engine::Device::setProfile(p);
    a->SetUserPropertyAspectRatio();
    EXPECT_EQ(userProperty("aspect_ratio"), "0.5625");
}

TEST_F(AnalyticsUtilityTest, StartUpCreatesBothServicesAndReportsTheFourProperties) {
    engine::LogCapture log;
    Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
    Tamsel::Helper::Firebase::RuntimeInitializer::InitializeBeforeSceneLoad(*world);
    EXPECT_TRUE(log.contains("Firebase RuntimeInitializer::InitializeBeforeSceneLoad() called."));
    ASSERT_NE(FirebaseAnalyticsUtility::Instance(), nullptr);
    EXPECT_NE(world->find("FirebaseAnalyticsUtility"), nullptr);
    EXPECT_NE(world->find("FirebaseRemoteConfigVariables"), nullptr);

    std::vector<std::string> names;
    for (auto& r : sdk::analytics::AnalyticsClient::shared().records()) names.push_back(r.name);
    // The comparison covers order and count as well as names, so an added or moved start-up report
    // fails here. One SetUserPropertySinceFirstBoot() call accounts for both the days and the
    // minutes entries.
    const std::vector<std::string> expected{"app_version", "aspect_ratio", "since_first_boot_days",
                                            "since_first_boot_minutes", "play_time_minutes"};
    EXPECT_EQ(names, expected);

    Tamsel::Helper::Firebase::RuntimeInitializer::InitializeAfterSceneLoad();
    EXPECT_TRUE(log.contains("Firebase RuntimeInitializer::InitializeAfterSceneLoad() called."));
}

TEST_F(AnalyticsUtilityTest, ASecondInstanceDestroysItselfAndInstanceEndsWithTheComponent) {
    EXPECT_EQ(FirebaseAnalyticsUtility::Instance(), nullptr);
    auto* first = create();
    // The Ref turns false once its object is destroyed, where a raw pointer would dangle. It is
    // still true right after instantiate() because the removal takes effect during the next step.
    engine::Ref<engine::GameObject> second(
        world->instantiate("FirebaseAnalyticsUtility", {0, 0, 0}, "FirebaseAnalyticsUtility"));
    ASSERT_TRUE(second);
    world->step();
    EXPECT_EQ(FirebaseAnalyticsUtility::Instance(), first);
    EXPECT_FALSE(second) << "the second object is gone";
    world->destroy(&first->gameObject());
    world->step();
    // The static instance is cleared with its component, so a later create() can take its place.
    EXPECT_EQ(FirebaseAnalyticsUtility::Instance(), nullptr);
}

TEST_F(AnalyticsUtilityTest, TheDumpWritesEveryRecordAsOneJsonLine) {
    auto* a = create();
    a->SetUserPropertyAppVersion();
    a->LogEventEndGame(3, 40);
    a->LogEventATTDialogCallback(2);
    std::ostringstream out;
    // The store is found from the folder alone, and the return value is the number of records
    // written.
    EXPECT_EQ(Tamsel::Helper::Firebase::DumpAnalytics(dir, out), 3u)
        << "reads the store in the data folder";
    std::istringstream in(out.str());
    std::vector<nlohmann::json> lines;
    // parse() throws on malformed text, so a record spread over several lines would fail here.
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "user_property");
    EXPECT_EQ(lines[0]["value"], engine::Device::appVersionName());
    EXPECT_EQ(lines[1]["name"], "end_game");
    // The client holds parameters as a list of name and value pairs; the dump turns them into an
    // object keyed by name.
    EXPECT_EQ(lines[1]["parameters"]["score"], 3);
    EXPECT_EQ(lines[1]["parameters"]["playtime"], 40);
    EXPECT_EQ(lines[2]["parameters"]["att_status"], "denied");
    // Ids grow in the order of recording, so the lines can be put back in sequence.
    EXPECT_LT(lines[0]["id"].get<int64_t>(), lines[2]["id"].get<int64_t>());
}
