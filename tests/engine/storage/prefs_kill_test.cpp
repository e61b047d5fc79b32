#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

using engine::PrefsStore;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// Large enough that a save spans several pages, with text that must come back byte for byte.
std::string payloadFor(int n) {
    std::string unit = fmt::format("\"{}\"\n\\はなまる\t", n);
    std::string out;
    while (out.size() < 12000) out += unit;
    return out;
}

// The child: continues the counter from what is on disk, saving after every step, and reports
// on the pipe first that it is ready, then every value whose save() has returned.
[[noreturn]] void saveForever(const fs::path& file, int reportFd) {
    engine::Log::setEnabled(false);
    PrefsStore store(file);
    int n = store.getInt("counter", 0);
    if (::write(reportFd, "r", 1) != 1) ::_exit(2);
    for (;;) {
        ++n;
        store.setInt("counter", n);
        store.setFloat("half", static_cast<float>(n) * 0.5f);
        store.setString("payload", payloadFor(n));
        if (!store.save()) ::_exit(3);
        char msg[16];
        int len = std::snprintf(msg, sizeof msg, "s%d\n", n);
        if (::write(reportFd, msg, static_cast<size_t>(len)) != len) ::_exit(2);
    }
}

struct Reports {
    bool ready = false;
    int lastSaved = -1;  // -1: no save reported
};

void parse(const std::string& text, Reports& r) {
    for (size_t i = 0; i < text.size();) {
        if (text[i] == 'r') {
            r.ready = true;
            ++i;
        } else if (text[i] == 's') {
            size_t end = text.find('\n', i);
            if (end == std::string::npos) break;  // pipe writes this small are never split
            r.lastSaved = std::stoi(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            ++i;
        }
    }
}

// Reads until `until` holds or the child closes the pipe.
template <class Pred>
void readReports(int fd, std::string& buffer, Reports& r, Pred until) {
    char buf[4096];
    while (!until(r)) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        buffer.append(buf, static_cast<size_t>(n));
        r = {};
        parse(buffer, r);
    }
}

}  // namespace

// A process killed at any instant of a save leaves the old or the new store, never a broken one.
TEST(PrefsStoreKill, KilledWhileSavingLeavesTheOldOrTheNewValue) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 3000);

    constexpr int kRounds = 200;
    int verified = 0;  // the counter as last read back
    int roundsWithSaves = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(file, fds[1]);
        }
        ::close(fds[1]);

        // Odd rounds let the first save finish, so every round does not die during start-up.
        std::string buffer;
        Reports reports;
        readReports(fds[0], buffer, reports,
                    [&](const Reports& r) { return round % 2 == 0 ? r.ready : r.lastSaved >= 0; });
        ASSERT_TRUE(reports.ready) << "the child died before it was killed";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        readReports(fds[0], buffer, reports, [](const Reports&) { return false; });
        ::close(fds[0]);

        // The value on disk: at least what the child last reported, at most the one save it
        // may have completed without getting to report it.
        const int floor = reports.lastSaved >= 0 ? reports.lastSaved : verified;
        engine::LogCapture log;
        PrefsStore store(file);
        ASSERT_FALSE(log.contains("damaged"));
        const int got = store.getInt("counter", 0);
        ASSERT_GE(got, floor);
        ASSERT_LE(got, floor + 1);
        if (got > 0) {
            ASSERT_EQ(store.getFloat("half"), static_cast<float>(got) * 0.5f);
            ASSERT_EQ(store.getString("payload"), payloadFor(got));
        }
        if (reports.lastSaved >= 0) ++roundsWithSaves;
        verified = got;
    }
    EXPECT_GE(roundsWithSaves, kRounds / 2);  // the odd rounds alone
    EXPECT_GE(verified, kRounds / 2);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.json.broken"));
}
