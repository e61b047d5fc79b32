// A store that cannot be read is not a damaged one: it is left where it is, untouched, and the
// run goes on with defaults in memory. Damage (bad bytes) is still set aside and replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/remote_config/RemoteConfigClient.h"

namespace fs = std::filesystem;
namespace rc = sdk::remote_config;
using namespace std::chrono_literals;

namespace {

struct UnreadableDir {
    fs::path path;
    UnreadableDir() {
        std::string tmpl = (fs::temp_directory_path() / "q14-unreadable-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
        // Open to the unprivileged user the permission case runs as.
        fs::permissions(path, fs::perms::all);
    }
    ~UnreadableDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Everything but `name` itself: broken copies, temporaries.
    int others(const std::string& name) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(path)) n += e.path().filename() != name;
        return n;
    }
};

// Runs `body` where the file's mode 000 really stops reading: as root (as the tests run here)
// in a child that has become the unprivileged user "nobody". Answers `body`'s result.
int withoutReadPermission(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// After a run that could not read `file` (`failed`: what withoutReadPermission gave back): the
// run saw nothing wrong, and the file is still there as it was, nothing moved aside.
void expectLeftAsItWas(const UnreadableDir& d, const std::string& file, const std::string& stored,
                       int failed) {
    ASSERT_NE(failed, 99) << "could not become an unprivileged user";
    EXPECT_EQ(failed, 0);
    fs::permissions(d.path / file, fs::perms::owner_read);
    EXPECT_EQ(d.read(file), stored);
    EXPECT_EQ(d.others(file), 0) << "moved aside or a temporary left";
}

}  // namespace

TEST(UnreadableStore, PrefsThatCannotBeReadAreLeftAsTheyAreAndNeverWrittenOver) {
    engine::Log::setStderr(false);
    {
        // No permission to read it.
        UnreadableDir d;
        const std::string stored = R"({"prefKeyGlowthLevel": {"int": 2}})";
        std::ofstream(d.path / "prefs.json") << stored;
        fs::permissions(d.path / "prefs.json", fs::perms::none);
        const int failed = withoutReadPermission([&] {
            engine::LogCapture log;
            engine::PrefsStore store(d.path / "prefs.json");
            int bad = 0;
            bad |= store.getInt("prefKeyGlowthLevel", -1) != -1 ? 1 : 0;
            store.setInt("HOWMANYGAMES", 1);
            bad |= store.save() ? 2 : 0;
            bad |= store.getInt("HOWMANYGAMES") != 1 ? 4 : 0;  // the run goes on in memory
            bad |= !log.contains("is not read") ? 8 : 0;
            return bad;
        });
        expectLeftAsItWas(d, "prefs.json", stored, failed);
    }
    {
        // A folder where the file should be.
        UnreadableDir d;
        fs::create_directory(d.path / "prefs.json");
        engine::LogCapture log;
        engine::PrefsStore store(d.path / "prefs.json");
        store.setInt("HOWMANYGAMES", 1);
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(log.contains("is not read")) << "no reason logged";
        EXPECT_TRUE(fs::is_directory(d.path / "prefs.json"));
        EXPECT_EQ(d.others("prefs.json"), 0);
    }
    {
        // Bad bytes are damage: set aside and replaced, as before.
        UnreadableDir d;
        std::ofstream(d.path / "prefs.json") << "{not json";
        engine::PrefsStore store(d.path / "prefs.json");
        store.setInt("HOWMANYGAMES", 1);
        EXPECT_TRUE(store.save());
        EXPECT_EQ(d.others("prefs.json"), 1) << "the damaged copy is kept aside";
    }
}

TEST(UnreadableStore, ARemoteConfigFileThatCannotBeReadIsLeftAsItIs) {
    engine::Log::setStderr(false);
    UnreadableDir d;
    const std::string stored = R"({"version": 1, "fetched": {}, "active": {}})";
    std::ofstream(d.path / "remote_config.json") << stored;
    fs::permissions(d.path / "remote_config.json", fs::perms::none);
    const int failed = withoutReadPermission([&] {
        engine::LogCapture log;
        rc::RemoteConfigOptions o;
        o.storageFile = d.path / "remote_config.json";
        rc::RemoteConfigClient client(o);
        // No address: the fetch fails, and a failed fetch is what the client records.
        auto t = client.fetchAsync(0ms);
        int bad = t.wait(10s) ? 0 : 1;
        bad |= !log.contains("is not read") ? 2 : 0;
        return bad;
    });
    expectLeftAsItWas(d, "remote_config.json", stored, failed);
}
