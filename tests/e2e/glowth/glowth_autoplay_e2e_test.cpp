#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/analytics/AnalyticsClient.h"
#include "tests/support/FixtureRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json storedPrefs(const q14test::FixtureRun& run) {
    std::ifstream in(run.data() / "prefs.json");
    return nlohmann::json::parse(in)["values"];
}

// How often an analytics report of this kind, name and value was stored in the run. Read from
// a copy: other tests read the same run at the same time.
int reports(const q14test::FixtureRun& run, const std::string& kind, const std::string& name,
            const std::string& value = "") {
    q14test::TempDir copy("e2e-glowth-analytics");
    for (const auto& f : fs::directory_iterator(run.data()))
        if (f.path().filename().string().starts_with("analytics.db"))
            fs::copy_file(f.path(), copy / f.path().filename());
    sdk::analytics::AnalyticsClient client((copy / "analytics.db").string());
    int n = 0;
    for (auto& r : client.records()) n += r.kind == kind && r.name == name && r.value == value;
    return n;
}

// The bot's run (e2e_run_autoplay), then the next one two days on from its data
// (e2e_run_autoplay_again).
TEST(GrowthEndToEnd, AutoplayWatchesTheGrowthAndAnswersTheReviewLaterThenAGatedYes) {
    const auto first = q14test::fixtureRun("autoplay");
    ASSERT_EQ(first.status, 0) << first.log;
    auto prefs = storedPrefs(first);
    EXPECT_GE(prefs["prefKeyGlowthLevel"]["int"].get<int>(), 1);
    EXPECT_EQ(prefs["HOWMANYREVIEWREQUESTLATER"]["int"], 1);
    EXPECT_EQ(reports(first, "event", "review_request_later"), 1);
    EXPECT_EQ(reports(first, "user_property", "review_request", "later"), 1);

    // Two days on, the next run is asked again and says yes; the adult check keeps the store
    // page closed for the bot, so nothing is answered by it and the bot says later after all.
    const auto again = q14test::fixtureRun("autoplay_again");
    ASSERT_EQ(again.status, 0) << again.log;
    prefs = storedPrefs(again);
    EXPECT_FALSE(prefs.contains("NEVERDISPREVIEWREQUESTDIALOG"));
    EXPECT_EQ(prefs["HOWMANYREVIEWREQUESTLATER"]["int"], 2);
    EXPECT_EQ(reports(again, "event", "review_request_yes"), 0);
    EXPECT_EQ(reports(again, "user_property", "review_request", "yes"), 0);
    EXPECT_EQ(reports(again, "event", "review_request_later"), 2);
    EXPECT_NE(prefs["LASTCALLREVIEWDATE"]["string"], "20000101000000");
}

}  // namespace
