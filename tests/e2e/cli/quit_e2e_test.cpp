#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "Spawn.h"

namespace {

namespace fs = std::filesystem;

struct CliDir : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("q14-e2e-cli-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string script(const std::string& text) {
        auto f = dir / "run.scenario";
        std::ofstream(f) << text;
        return f.string();
    }
    std::string data() const { return (dir / "data").string(); }
    // How often the stored analytics name this user property.
    int reports(const std::string& property) {
        std::string out;
        EXPECT_EQ(e2e::runCaptured({"--analytics-dump", "--data-dir", data()}, dir, &out), 0);
        int n = 0;
        for (size_t at = 0;
             (at = out.find("\"name\":\"" + property + "\"", at)) != std::string::npos; ++at)
            ++n;
        return n;
    }
};

TEST_F(CliDir, WithoutTestModeNotOneLogLineIsWritten) {
    std::string err;
    auto s = script("wait 0.5\nquit\n");
    EXPECT_EQ(e2e::runCaptured({"--headless", "--fast", "--data-dir", data(), "--script", s}, dir,
                               nullptr, &err),
              0);
    EXPECT_EQ(err, "");
    // The same run with the switch on does log (so the silence above is the switch's doing).
    EXPECT_EQ(e2e::runCaptured(
                  {"--headless", "--fast", "--test-mode", "--data-dir", data(), "--script", s}, dir,
                  nullptr, &err),
              0);
    EXPECT_NE(err.find("[info]"), std::string::npos);
}

// The launch reports the play time once and the quit once more, whatever ends the run.
TEST_F(CliDir, AScenarioQuitOrTheTimeLimitRunsTheQuitHooksOnce) {
    EXPECT_EQ(e2e::runCaptured({"--headless", "--fast", "--data-dir", data(), "--script",
                                script("wait 0.5\nquit\n")},
                               dir),
              0);
    EXPECT_EQ(reports("play_time_minutes"), 2);
    fs::remove_all(data());
    EXPECT_EQ(
        e2e::runCaptured({"--headless", "--fast", "--data-dir", data(), "--max-seconds", "1"}, dir),
        0);
    EXPECT_EQ(reports("play_time_minutes"), 2);
}

TEST_F(CliDir, SigtermEndsTheRunCleanlyWithItsQuitHooks) {
    auto out = dir / "out.txt", err = dir / "err.txt";
    // Real time, so the run is still going when the signal comes.
    pid_t pid = e2e::spawnApp(
        {"--headless", "--test-mode", "--data-dir", data(), "--max-seconds", "60"}, out, err);
    ASSERT_GT(pid, 0);
    auto started = [&] {
        std::ifstream in(err);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str().find("InitializeAfterSceneLoad") != std::string::npos;
    };
    for (int i = 0; i < 1000 && !started(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(started());
    kill(pid, SIGTERM);
    EXPECT_EQ(e2e::waitExit(pid), 0);
    EXPECT_EQ(reports("play_time_minutes"), 2);
}

}  // namespace
