#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "sdk/analytics/AnalyticsClient.h"
#include "tests/support/TempDir.h"

using namespace sdk::analytics;
namespace fs = std::filesystem;

TEST(AnalyticsClient, ReportsSurviveReopeningInOrderWithTheirParameters) {
    const q14test::TempDir tmp("analytics-reopen");
    const fs::path& dir = tmp.path();
    std::string db = (dir / "analytics.db").string();
    {
        AnalyticsClient c(db);
        EXPECT_TRUE(c.persistent());
        c.logEvent("review_request_yes");
        c.logEvent("end_game", {{"score", int64_t{12}}, {"playtime", int64_t{-3}}});
        c.logEvent("ATTDialogCallback",
                   {{"att_status", std::string("it's \"denied\"; DROP TABLE records")}});
        c.setUserProperty("app_version", "1.0.0");
    }
    AnalyticsClient c(db);
    auto r = c.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, "event");
    EXPECT_EQ(r[0].name, "review_request_yes");
    EXPECT_TRUE(r[0].parameters.empty());
    ASSERT_EQ(r[1].parameters.size(), 2u);
    EXPECT_EQ(r[1].parameters[0].name, "score");
    EXPECT_EQ(std::get<int64_t>(r[1].parameters[0].value), 12);
    EXPECT_EQ(std::get<int64_t>(r[1].parameters[1].value), -3);
    EXPECT_EQ(std::get<std::string>(r[2].parameters[0].value),
              "it's \"denied\"; DROP TABLE records");
    EXPECT_EQ(r[3].kind, "user_property");
    EXPECT_EQ(r[3].value, "1.0.0");
    EXPECT_LT(r[0].id, r[3].id);
}

TEST(AnalyticsClient, AKilledWriterLeavesEveryCommittedReportReadable) {
    const q14test::TempDir tmp("analytics-kill");
    const fs::path& dir = tmp.path();
    std::string db = (dir / "analytics.db").string();
    for (int round = 0; round < 5; ++round) {
        // The writer says when its first report is committed, so the kill lands among writes
        // however slow the machine is.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            AnalyticsClient c(db);
            c.logEvent("tick", {{"i", int64_t{0}}});
            const char one = 1;
            if (write(ready[1], &one, 1) != 1) _exit(1);
            for (int i = 1;; ++i) c.logEvent("tick", {{"i", int64_t{i}}});
        }
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1) << "round " << round;
        close(ready[0]);
        usleep(2000 + round * 3000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        AnalyticsClient reader(db);
        auto recs = reader.records();
        ASSERT_FALSE(recs.empty()) << "round " << round;
        for (auto& r : recs) ASSERT_EQ(r.name, "tick");
    }
}

TEST(AnalyticsClient, AnUnusablePathFallsBackToMemory) {
    // The parent folder does not exist, so no database file can be created there.
    AnalyticsClient c("/nonexistent-dir/x/analytics.db");
    EXPECT_FALSE(c.persistent());
    c.setUserProperty("a", "b");
    EXPECT_EQ(c.records().size(), 1u);
}
