// The app sends its access log to the build's web host: once at start-up, not again within the
// hour, once more when an hour has passed, and at most once an hour over a day of resumes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/AppProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/AccessLogDevServer.h"

namespace {

namespace fs = std::filesystem;

class AccessLogE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        writeConfig(server.host());
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        server.stop();
    }
    void writeConfig(const std::string& host) {
        std::ofstream(dir / "config.json") << "{\"webHost\": \"" << host << "\"}";
    }
    // Runs the app headless in real time (the request must reach the host before the quit).
    int run(const std::string& scenario, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "run.scenario") << scenario;
        std::vector<std::string> args{"--headless", "--test-mode",
                                      "--data-dir", (dir / "data").string(),
                                      "--config",   (dir / "config.json").string(),
                                      "--script",   (dir / "run.scenario").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::runApp(args, dir, dir / "stderr.txt");
    }
    std::string file(const char* name) const { return q14test::readText(dir / name); }
    static int count(const std::string& text, const std::string& what) {
        return q14test::occurrences(text, what);
    }

    q14test::TempDir tmp{"e2e-accesslog"};
    fs::path dir = tmp.path();
    tools::AccessLogDevServer server;
};

const std::regex kQuery("[0-9a-f]{32}&US&[0-9]+");

TEST_F(AccessLogE2E, OneGetAtStartUpNoneInTheSameHourOneMoreAnHourLater) {
    ASSERT_EQ(run("wait 1\npause\nresume\nwait 1\ndump-log mid.txt\n"
                  "clock +1\nresume\nwait 1\ndump-log log.txt\nquit\n"),
              0)
        << file("stderr.txt");
    auto got = server.requests();
    ASSERT_EQ(got.size(), 2u);
    for (auto& r : got) {
        EXPECT_EQ(r.path, "/apps_settings/and/ad/Quillo14JP");
        EXPECT_TRUE(std::regex_match(r.query, kQuery)) << r.query;
    }
    EXPECT_EQ(got[0].query, got[1].query) << "the same id, country and version";
    std::string mid = file("mid.txt"), log = file("log.txt");
    EXPECT_EQ(count(mid, "SendLog"), 2) << "the first frame and the resume";
    EXPECT_EQ(count(mid, "Response Code:200"), 1) << "the pause and resume sent nothing";
    EXPECT_EQ(count(log, "Response Code:200"), 2);

    // The next launch within the hour sends nothing; an hour on, it sends with the same id.
    server.reset();
    ASSERT_EQ(run("wait 1\nquit\n"), 0) << file("stderr.txt");
    EXPECT_TRUE(server.requests().empty());
    ASSERT_EQ(run("wait 1\nclock +2\nresume\nwait 1\nquit\n"), 0) << file("stderr.txt");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].query, got[0].query);
}

TEST_F(AccessLogE2E, EnglishDevicesUseTheEnglishPath) {
    ASSERT_EQ(run("wait 1\nquit\n", {"--language", "English"}), 0) << file("stderr.txt");
    auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/apps_settings/and/ad/Quillo14EN");
    EXPECT_TRUE(std::regex_match(got[0].query, kQuery)) << got[0].query;
}

TEST_F(AccessLogE2E, ADayOfResumesEveryTenMinutesSendsAtMostTwentyFour) {
    // Instant commands run within one frame: 143 resumes, ten minutes apart on the wall clock.
    std::string scenario = "wait 0.5\n";
    for (int i = 1; i < 6 * 24; ++i) scenario += "clock +0.16666667\npause\nresume\n";
    scenario += "wait 1.5\ndump-log log.txt\nquit\n";
    ASSERT_EQ(run(scenario), 0) << file("stderr.txt");
    EXPECT_EQ(server.requests().size(), 24u);
    EXPECT_EQ(count(file("log.txt"), "SendLog"), 144);
}

TEST_F(AccessLogE2E, AWebHostWithAPathIsRefusedAtStartUp) {
    writeConfig(server.host() + "/base");
    EXPECT_EQ(run("wait 1\nquit\n"), 2);
    EXPECT_NE(file("stderr.txt").find("\"webHost\""), std::string::npos) << file("stderr.txt");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
