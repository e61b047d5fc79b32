/*
 * Exercises the file functions on real files in a scratch folder: reading and writing, listing,
 * temporary names, folders and file times. Content is compared byte for byte, and the folder is
 * listed afterwards to see what was left behind. Times are checked against the kernel's own record
 * and then converted in both directions. The last test collects the failures, each of which must
 * give a false or empty result and a log line without throwing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/FileSystem.h"

using engine::FileSystem;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

TEST(FileSystem, WriteThenReadGivesBackEveryByteAndReplacesOldContent) {
    ScratchDir dir;
    // 4 x 256 = 1024 bytes holding every byte value, including zero and line ends, so any text
    // conversion or stop at a zero byte would show.
    std::vector<std::uint8_t> bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    const fs::path file = dir / "pic.png";
    // The 50000 bytes go in first, so that the 1024 written next must shorten the file.
    ASSERT_TRUE(FileSystem::writeText(file, std::string(50000, 'o')));
    ASSERT_TRUE(FileSystem::writeFile(file, bytes));  // shorter than before: no old tail left
    EXPECT_EQ(FileSystem::readFile(file), bytes);

    ASSERT_TRUE(FileSystem::writeText(dir / "note.txt", "line\n"));
    EXPECT_EQ(FileSystem::readText(dir / "note.txt"), "line\n");
    ASSERT_TRUE(FileSystem::writeText(dir / "empty", ""));
    EXPECT_EQ(FileSystem::readText(dir / "empty"), "");

    // Lists the folder directly instead of through listFiles(), which leaves unfinished writes out
    // and so would hide a temporary file left by a write. The iterator's order is unspecified,
    // hence the sort.
    std::vector<std::string> onDisk;
    for (auto& e : fs::directory_iterator(dir.path())) onDisk.push_back(e.path().filename());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, (std::vector<std::string>{"empty", "note.txt", "pic.png"}));
}

TEST(FileSystem, ListsFileNamesSortedWithoutFoldersOrUnfinishedWrites) {
    ScratchDir dir;
    // The names cover plain byte order: '.' comes before capitals, and capitals before small
    // letters. An ordinary hidden file is still listed.
    for (const char* name : {"b.png", "a.png", "readme.txt", ".hidden", "Z"})
        std::ofstream(dir / name) << name;
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "sub" / "inner.png") << "x";
    // Shaped like the temporary file of an interrupted write to c.png, and therefore expected to
    // be missing from the list, unlike .hidden.
    std::ofstream(dir / ".c.png.tmp-Qx81aZ") << "half a picture";

    auto names = FileSystem::listFiles(dir.path());
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{".hidden", "Z", "a.png", "b.png", "readme.txt"}));

    ASSERT_TRUE(FileSystem::createDirectory(dir / "empty"));
    // An empty folder gives an empty list, which is different from the missing result of a failed
    // listing.
    EXPECT_EQ(FileSystem::listFiles(dir / "empty"), std::vector<std::string>{});
}

TEST(FileSystem, TemporaryNamesAreRecognisedExactly) {
    struct Case {
        const char* name;
        const char* target;
        bool expected;
    };
    // The accepted shape is a dot, the target name, ".tmp-" and six characters. An empty target
    // accepts any name in that place, but there must be one: "..tmp-abc123" has nothing between
    // the dot and the suffix.
    const Case cases[] = {
        {".prefs.json.tmp-abc123", "prefs.json", true},
        {".prefs.json.tmp-abc123", "", true},
        {".prefs.json.tmp-abc123", "other.json", false},
        {".prefs.json.tmp-abc12", "", false},  // mkstemp always fills six
        {"prefs.json.tmp-abc123", "", false},  // not hidden: a user's file
        {"..tmp-abc123", "", false},
        {".a.tmp-abc123", "a", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::isTemporaryName(c.name, c.target), c.expected)
            << c.name << " / " << c.target;
}

TEST(FileSystem, CreatesNestedFoldersAndDeletesFiles) {
    ScratchDir dir;
    EXPECT_TRUE(FileSystem::createDirectory(dir / "a" / "b" / "c"));
    // A folder that exists already counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::createDirectory(dir / "a" / "b" / "c"));  // already there
    EXPECT_TRUE(FileSystem::isDirectory(dir / "a" / "b" / "c"));

    ASSERT_TRUE(FileSystem::writeText(dir / "a" / "x.png", "x"));
    EXPECT_TRUE(FileSystem::isFile(dir / "a" / "x.png"));
    EXPECT_TRUE(FileSystem::deleteFile(dir / "a" / "x.png"));
    EXPECT_FALSE(fs::exists(dir / "a" / "x.png"));
}

TEST(FileSystem, WriteTimesConvertToTheSystemClock) {
    ScratchDir dir;
    const fs::path file = dir / "Game0101-20240302_153005.png";
    ASSERT_TRUE(FileSystem::writeText(file, "png"));

    // The conversion agrees with what the kernel reports for the file.
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Seconds and nanoseconds are added first and then cast to the system clock's own unit, which
    // may be coarser; without the cast the time point would not compile there.
    auto kernel = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    // Compared exactly, so a conversion that lost part of a second or was off by a clock offset
    // would fail.
    EXPECT_EQ(FileSystem::lastWriteSystemTime(file), kernel);

    // A file can be dated back, as the album's day rule needs for yesterday's pictures.
    auto yesterday = engine::WallClock::fromLocal({2024, 3, 1, 23, 59, 58, 0});
    ASSERT_TRUE(FileSystem::setLastWriteTime(file, yesterday));
    EXPECT_EQ(FileSystem::lastWriteSystemTime(file), yesterday);
    auto fileTime = FileSystem::lastWriteTime(file);
    ASSERT_TRUE(fileTime);
    // Both directions are checked on the same instant, so an error in one cannot be hidden by the
    // opposite error in the other.
    EXPECT_EQ(FileSystem::toSystemTime(*fileTime), yesterday);
    EXPECT_EQ(FileSystem::toFileTime(yesterday), *fileTime);
}

// The fixtures are one plain file, one folder, one name that does not exist and one path that
// treats the file as a folder. Each operation is tried on those that it cannot handle.
TEST(FileSystem, FailuresAnswerFalseOrNothingWithALogLineAndNeverThrow) {
    ScratchDir dir;
    std::ofstream(dir / "plain") << "a file, not a folder";
    fs::create_directory(dir / "folder");
    const fs::path missing = dir / "missing";
    const fs::path underFile = dir / "plain" / "x";

    struct Case {
        const char* what;
        fs::path path;
        // Returns true when the operation failed. The negation works for bool results and for
        // optional ones, which lets one table hold both kinds.
        std::function<bool()> fails;
    };
    // The lambdas refer to the locals above, so the table must not outlive this test.
    const std::vector<Case> cases = {
        {"read missing", missing, [&] { return !FileSystem::readFile(missing); }},
        {"read text missing", missing, [&] { return !FileSystem::readText(missing); }},
        {"read a folder", dir / "folder", [&] { return !FileSystem::readText(dir / "folder"); }},
        {"write into missing folder", missing / "x",
         [&] { return !FileSystem::writeText(missing / "x", "v"); }},
        {"write under a file", underFile, [&] { return !FileSystem::writeText(underFile, "v"); }},
        {"write over a folder", dir / "folder",
         [&] { return !FileSystem::writeText(dir / "folder", "v"); }},
        {"delete missing", missing, [&] { return !FileSystem::deleteFile(missing); }},
        {"delete a folder", dir / "folder",
         [&] { return !FileSystem::deleteFile(dir / "folder"); }},
        {"list missing", missing, [&] { return !FileSystem::listFiles(missing); }},
        {"list a file", dir / "plain", [&] { return !FileSystem::listFiles(dir / "plain"); }},
        {"time of missing", missing, [&] { return !FileSystem::lastWriteTime(missing); }},
        {"set time of missing", missing,
         [&] { return !FileSystem::setLastWriteTime(missing, std::chrono::system_clock::now()); }},
        {"create under a file", underFile, [&] { return !FileSystem::createDirectory(underFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that a line logged by an earlier one cannot satisfy the
        // check below.
        engine::LogCapture log;
        // Starts as false, so a call that throws fails the second check too.
        bool failed = false;
        EXPECT_NO_THROW(failed = c.fails());
        EXPECT_TRUE(failed);
        // The path is the one handed to the operation, so a log line that does not name the file
        // is not enough.
        EXPECT_TRUE(log.contains(c.path.string()));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));  // nothing was written over it
    // Only regular files are listed, so the folder is absent here. A failed write that had created
    // "missing" as a file would appear as a second name.
    auto left = FileSystem::listFiles(dir.path());
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, std::vector<std::string>{"plain"});
}
