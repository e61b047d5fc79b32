#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/AppProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct CliDir : ::testing::Test {
    q14test::TempDir tmp{"e2e-cli"};
    fs::path dir = tmp.path();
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
    auto s = script("quit\n");  // start-up alone writes a good many lines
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

// The launch reports the play time once and the quit once more (the runtime's own tests cover
// every other way a run ends).
TEST_F(CliDir, AScenarioQuitRunsTheQuitHooksOnce) {
    EXPECT_EQ(
        e2e::runCaptured(
            {"--headless", "--fast", "--data-dir", data(), "--script", script("quit\n")}, dir),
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
        return q14test::readText(err).find("InitializeAfterSceneLoad") != std::string::npos;
    };
    // A generous bound: a sanitizer build on a busy machine starts slowly.
    for (int i = 0; i < 6000 && !started(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(started());
    kill(pid, SIGTERM);
    EXPECT_EQ(e2e::waitExit(pid), 0);
    EXPECT_EQ(reports("play_time_minutes"), 2);
}

// Refused before the run starts, with a message and status 2; nothing spins or runs on.
TEST_F(CliDir, HostileOptionsAndScenarioNumbersAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string hugeWait = script("wait 0.1\nwait 1e308\nquit\n");
    const Case cases[] = {
        {{"--script", hugeWait}, "run.scenario:2: bad argument '1e308'"},
        {{"--script", dir.string()}, "is not a file"},
        {{"--data-dir", "/dev/null"}, "is not a folder"},
        {{"--density", "nan"}, "--density"},
        {{"--max-seconds", "-1"}, "--max-seconds"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--fast"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string err;
        EXPECT_EQ(e2e::runCaptured(args, dir, nullptr, &err), 2) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// A dump that did not reach its file is an error, with the reason: a full disk (/dev/full), a
// folder that is not there.
TEST_F(CliDir, ADumpThatIsNotWrittenFailsTheRunWithStatusOne) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"dump-prefs /dev/full", "No space left on device"},
        {"dump-log /dev/full", "No space left on device"},
        {"dump-scene /dev/full", "No space left on device"},
        {"dump-prefs /nonexistent/prefs.json", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string err;
        auto s = script(std::string("# the dump\n") + c.line + "\nquit\n");
        EXPECT_EQ(e2e::runCaptured(
                      {"--headless", "--fast", "--test-mode", "--data-dir", data(), "--script", s},
                      dir, nullptr, &err),
                  1)
            << c.line;
        EXPECT_NE(err.find(std::string("run.scenario:2: cannot write")), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

}  // namespace

// A screenshot replaces a picture and nothing else: a FIFO or a folder at its path is refused
// with the reason, and a link planted where a temporary file might go is never written through.
TEST_F(CliDir, AScreenshotNeverWritesOverWhatIsNotAPicture) {
    const fs::path fifo = dir / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "folder.png");
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, dir / "shot.png.tmp");
    for (const fs::path& target : {fifo, dir / "folder.png"}) {
        std::string err;
        auto s = script("# the shot\nscreen " + target.string() + "\nquit\n");
        EXPECT_EQ(e2e::runCaptured(
                      {"--headless", "--fast", "--test-mode", "--data-dir", data(), "--script", s},
                      dir, nullptr, &err),
                  1)
            << target;
        EXPECT_NE(err.find("run.scenario:2: cannot write screenshot"), std::string::npos) << err;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));

    auto s = script("screen " + (dir / "shot.png").string() + "\nquit\n");
    EXPECT_EQ(
        e2e::runCaptured(
            {"--headless", "--fast", "--test-mode", "--data-dir", data(), "--script", s}, dir),
        0);
    std::ifstream in(victim);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep") << "the planted link was written through";
    EXPECT_TRUE(fs::is_symlink(dir / "shot.png.tmp"));
    std::ifstream shot(dir / "shot.png", std::ios::binary);
    char sig[4] = {};
    shot.read(sig, 4);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".shot.png.tmp-"), std::string::npos)
            << "a temporary was left behind: " << entry.path();
}

// The frame-times record tells the frames behind the curtain of a scene change from those the
// child could touch: touchable on the title, not while the game loads, touchable in the game.
TEST_F(CliDir, TheFrameTimesRecordMarksTheFramesBehindTheCurtain) {
    const fs::path times = dir / "times.txt";
    ASSERT_EQ(setenv("QUILLO14_FRAME_TIMES", times.c_str(), 1), 0);
    auto s = script(
        "wait 2\n"
        "tap-object Title/TitleController/Canvas/CanvasTitle/ButtonStart\n"
        "wait 1.5\n"
        "tap-object Title/TitleController/Canvas/CanvasGameSelect/ButtonGame0101\n"
        "wait 3\n"
        "quit\n");
    const int rc =
        e2e::runCaptured({"--headless", "--fast", "--data-dir", data(), "--script", s}, dir);
    unsetenv("QUILLO14_FRAME_TIMES");
    ASSERT_EQ(rc, 0);
    std::ifstream in(times);
    std::string line;
    std::string marks;  // one character a frame, in order, squeezed to its changes
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        double at = -1, ms = -1;
        int touchable = -1;
        std::istringstream words(line);
        ASSERT_TRUE(words >> at >> ms >> touchable) << line;
        ASSERT_TRUE(touchable == 0 || touchable == 1) << line;
        EXPECT_GE(ms, 0) << line;
        const char mark = touchable ? 't' : 'c';
        if (marks.empty() || marks.back() != mark) marks += mark;
    }
    ASSERT_GT(lines, 100);
    // The splash may or may not hold the touches at first; after it, one curtain.
    if (!marks.empty() && marks.front() == 'c') marks.erase(0, 1);
    EXPECT_EQ(marks, "tct");
}
