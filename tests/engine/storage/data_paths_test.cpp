#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ScratchDir.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"

using engine::DataPaths;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, unsets) an environment variable and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied at once, because the setenv or unsetenv below may invalidate the
        // pointer from getenv.
        if (const char* old = ::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means the variable did not exist, and it is then removed rather than set
    // to an empty text.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the same variable a second time, perhaps over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Leaves the process-wide folders as it found them: the defaults.
class DataPathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        DataPaths::setDataDir({});
        DataPaths::setAssetsDir({});
        DataPaths::setStreamingAssetsDir({});
    }
};

}  // namespace

TEST_F(DataPathsTest, DefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/var/xdg-data", "/var/xdg-data/quillo14"},
        {std::nullopt, "/home/child/.local/share/quillo14"},
        {"", "/home/child/.local/share/quillo14"},
        {"relative/data", "/home/child/.local/share/quillo14"},  // relative values are ignored
    };
    EnvVar home("HOME", "/home/child");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>"));
        // Lives for one pass of the loop, so each case starts from the original variable while
        // HOME stays fixed throughout.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataPaths::defaultDataDir(), fs::path(c.expected));
    }
}

TEST_F(DataPathsTest, DataFolderIsCreatedOnDemandAndCanBeMoved) {
    // Declared before the variable that points into it: the variable is restored first and the
    // folder removed after that.
    ScratchDir scratch;
    EnvVar xdg("XDG_DATA_HOME", scratch.path().string());
    EXPECT_EQ(DataPaths::dataDir(), scratch / "quillo14");
    EXPECT_TRUE(fs::is_directory(scratch / "quillo14"));

    // Two levels that do not exist yet, so dataDir() has to create the parent as well.
    const fs::path moved = scratch / "cli" / "data";
    DataPaths::setDataDir(moved);
    EXPECT_EQ(DataPaths::dataDir(), moved);
    EXPECT_TRUE(fs::is_directory(moved));

    // The default store lives in the data folder in use.
    auto store = engine::PrefsStore::openDefault();
    EXPECT_EQ(store->file(), moved / "prefs.json");
    store->setInt("prefKeyMusicOn", 0);
    ASSERT_TRUE(store->save());
    EXPECT_TRUE(fs::is_regular_file(moved / "prefs.json"));

    // An empty path drops the override, and the folder is again worked out from XDG_DATA_HOME.
    DataPaths::setDataDir({});
    EXPECT_EQ(DataPaths::dataDir(), scratch / "quillo14");
}

TEST_F(DataPathsTest, StreamingAssetsDefaultToTheBuildsFolderAndCanBeSet) {
    // Generated at build time beside the sounds: <build>/assets/streaming.
    EXPECT_EQ(DataPaths::streamingAssetsDir(),
              fs::path(Q14_BIN_DIR).parent_path() / "assets" / "streaming");
    DataPaths::setStreamingAssetsDir("/opt/quillo14/streaming");
    EXPECT_EQ(DataPaths::streamingAssetsDir(), fs::path("/opt/quillo14/streaming"));
    DataPaths::setStreamingAssetsDir({});
    EXPECT_EQ(DataPaths::streamingAssetsDir(), DataPaths::defaultStreamingAssetsDir());
}

TEST_F(DataPathsTest, AssetsAreFoundBesideTheProgramFirst) {
    ScratchDir scratch;
    const fs::path root = scratch.path();
    auto tree = [&](const fs::path& assets) {
        fs::create_directories(root / assets / "streaming");
    };
    // An unpacked package (any root), a build tree, and a tree with both, where the installed
    // layout wins; a program with neither beside it falls back to the install prefix's or the
    // build's own folder.
    tree("unpacked/usr/share/quillo14");
    fs::create_directories(root / "unpacked/usr/bin");
    tree("build/assets");
    fs::create_directories(root / "build/bin");
    tree("both/share/quillo14");
    tree("both/assets");
    fs::create_directories(root / "both/bin");
    fs::create_directories(root / "bare/bin");
    EXPECT_EQ(DataPaths::findAssetsDir(root / "unpacked/usr/bin"),
              root / "unpacked/usr/share/quillo14");
    EXPECT_EQ(DataPaths::findAssetsDir(root / "build/bin"), root / "build/assets");
    EXPECT_EQ(DataPaths::findAssetsDir(root / "both/bin"), root / "both/share/quillo14");
    const fs::path fallback = DataPaths::findAssetsDir(root / "bare/bin");
    EXPECT_NE(fallback.string().rfind(root.string(), 0), 0u) << fallback;
    EXPECT_TRUE(fs::is_directory(fallback / "streaming")) << fallback;

    // --assets wins, and the streaming folder follows it unless set on its own.
    DataPaths::setAssetsDir(root / "unpacked/usr/share/quillo14");
    EXPECT_EQ(DataPaths::assetsDir(), root / "unpacked/usr/share/quillo14");
    EXPECT_EQ(DataPaths::streamingAssetsDir(), root / "unpacked/usr/share/quillo14/streaming");
    DataPaths::setStreamingAssetsDir("/opt/pictures");
    EXPECT_EQ(DataPaths::streamingAssetsDir(), fs::path("/opt/pictures"));
    DataPaths::setAssetsDir({});
    DataPaths::setStreamingAssetsDir({});
    EXPECT_EQ(DataPaths::assetsDir(), DataPaths::defaultAssetsDir());
}
