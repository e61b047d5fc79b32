/*
 * Exercises PrefsStore as a typed key-value store, first in memory and then through a file. The
 * usual path is to set values, call save, and open a second store on the same path, which shows
 * what really reached the disk. Other tests cover failed writes, ill-formed UTF-8, leftover
 * temporary files and the process-wide store behind install and shared. LogCapture is created just
 * before the step under test, so the lines it holds come from that step.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PrefsStore.h"

using engine::PrefsStore;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// literal list.
std::vector<std::string> folderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(PrefsStore, AbsentKeysAnswerTheCallersDefaultAndSetValuesReadBack) {
    PrefsStore store;
    EXPECT_EQ(store.getInt("n", 42), 42);
    EXPECT_EQ(store.getFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("s", "fallback"), "fallback");
    // Without a default argument, an absent key reads as 0 or as the empty string.
    EXPECT_EQ(store.getInt("n"), 0);
    EXPECT_EQ(store.getString("s"), "");
    EXPECT_FALSE(store.hasKey("n"));

    store.setInt("n", -7);
    store.setFloat("f", 0.25f);
    store.setString("s", "abc");
    EXPECT_EQ(store.getInt("n", 42), -7);
    EXPECT_EQ(store.getFloat("f", 1.5f), 0.25f);
    EXPECT_EQ(store.getString("s", "fallback"), "abc");

    // A setter of another type takes the key over.
    store.setString("n", "now text");
    // The key now holds text, so the integer getter answers its default again and the old -7 is
    // gone.
    EXPECT_EQ(store.getInt("n", 42), 42);
    EXPECT_EQ(store.getString("n"), "now text");
    // The keys come back in sorted order, not in the order n, f, s in which they were set, and n
    // is listed once despite its two setters.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"f", "n", "s"}));
}

TEST(PrefsStore, KeysStoredWithAnotherTypeReadAsTheDefault) {
    // The same checks run on the store in memory and on one reopened from disk, so a type that got
    // lost in the file would show up as a difference between the two.
    auto check = [](const PrefsStore& store) {
        EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.getString("i", "d"), "d");
        EXPECT_EQ(store.getInt("f", -1), -1);
        EXPECT_EQ(store.getString("f", "d"), "d");
        EXPECT_EQ(store.getInt("s", -1), -1);  // "12" is text, not a number
        EXPECT_EQ(store.getFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store.getInt("i", -1), 7);
        EXPECT_EQ(store.getFloat("f", -1.0f), 2.5f);
        EXPECT_EQ(store.getString("s", "d"), "12");
    };
    ScratchDir dir;
    {
        PrefsStore store(dir / "prefs.json");
        store.setInt("i", 7);
        store.setFloat("f", 2.5f);
        store.setString("s", "12");
        check(store);
        ASSERT_TRUE(store.save());
    }
    check(PrefsStore(dir / "prefs.json"));
}

TEST(PrefsStore, HasKeyDeleteKeyAndDeleteAll) {
    PrefsStore store;
    store.setInt("a", 1);
    store.setFloat("b", 2.0f);
    store.setString("c", "");
    EXPECT_TRUE(store.hasKey("c"));  // an empty string is still a value
    store.deleteKey("a");
    store.deleteKey("missing");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", 9), 9);
    EXPECT_TRUE(store.hasKey("b"));
    store.deleteAll();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.hasKey("b"));
}

TEST(PrefsStore, EveryValueSurvivesSaveAndReopenExactly) {
    // The values aim at the file format: quotes, backslashes, line breaks and NUL need escaping,
    // and the json-like text would end the document early if written raw. The empty string serves
    // both as a value and as a key.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quotes", "say \"hi\" and 'bye'"},
        {"escapes", "back\\slash \\\" \\n not a newline"},
        {"lines", "one\ntwo\r\nthree\tfour\n"},
        {"nul", std::string("a\0b", 3)},
        {"japanese", "ごほうび　はなまる"},
        {"emoji", "\xF0\x9F\x8E\x89 party"},
        {"json-like", "}\n{\"version\": 2, \"values\": []}"},
        {"long", std::string(100000, 'x')},
        {"key with \"quotes\"\nand a newline", "v"},
        {"", "the empty key"},
    };
    // These are floats that a short decimal form or plain JSON numbers can lose: the sign of zero,
    // the smallest denormal, the infinities and NaN. The literal 16777217 is not representable as
    // a float and is already rounded to 16777216 here.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       16777217.0f,
                                       1e-30f};
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN, 20240302};

    ScratchDir dir;
    {
        PrefsStore store(dir / "prefs.json");
        for (auto& [k, v] : strings) store.setString(k, v);
        for (size_t i = 0; i < floats.size(); ++i) store.setFloat(fmt::format("f{}", i), floats[i]);
        for (size_t i = 0; i < ints.size(); ++i) store.setInt(fmt::format("i{}", i), ints[i]);
        ASSERT_TRUE(store.save());
    }
    engine::LogCapture log;
    PrefsStore back(dir / "prefs.json");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (auto& [k, v] : strings) EXPECT_EQ(back.getString(k, "<absent>"), v) << k;
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = back.getFloat(fmt::format("f{}", i), 12345.0f);
        // NaN compares unequal to itself, so it gets its own check. The others are compared by
        // their bits, because -0.0f == 0.0f would hide a lost sign.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
                << floats[i];
    }
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(back.getInt(fmt::format("i{}", i), 12345), ints[i]);
    // 11 strings, 11 floats and 6 ints make 28 keys; a different count would mean that a key was
    // dropped, merged or invented while loading.
    EXPECT_EQ(back.keys().size(), strings.size() + floats.size() + ints.size());
}

TEST(PrefsStore, UnsavedChangesStayInTheProcessUntilSave) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    PrefsStore store(file);
    store.setInt("count", 1);
    store.setString("gone later", "x");
    EXPECT_FALSE(fs::exists(file));  // nothing on disk before the first save
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.hasUnsavedChanges());

    store.setInt("count", 2);
    store.setFloat("new", 3.0f);
    store.deleteKey("gone later");
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.getInt("count"), 2);
    {
        // A second store on the same path reads the file afresh, so it sees the state of the last
        // save and none of the three changes made since.
        PrefsStore disk(file);
        EXPECT_EQ(disk.getInt("count"), 1);
        EXPECT_FALSE(disk.hasKey("new"));
        EXPECT_EQ(disk.getString("gone later"), "x");
    }
    ASSERT_TRUE(store.save());
    {
        PrefsStore disk(file);
        EXPECT_EQ(disk.getInt("count"), 2);
        EXPECT_EQ(disk.getFloat("new"), 3.0f);
        EXPECT_FALSE(disk.hasKey("gone later"));
    }
    store.deleteAll();
    ASSERT_TRUE(store.save());
    // Emptying the store has to reach the disk as well: the reopened store must not find the keys
    // of the earlier saves.
    EXPECT_TRUE(PrefsStore(file).keys().empty());
    // A save leaves the store file and nothing else behind.
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"prefs.json"}));
}

TEST(PrefsStore, SaveCreatesTheFolderAndReportsAFailedWrite) {
    ScratchDir dir;
    // Neither a nor b exists yet, so save has to create both levels of folders.
    PrefsStore nested(dir / "a" / "b" / "prefs.json");
    nested.setInt("x", 1);
    ASSERT_TRUE(nested.save());
    EXPECT_EQ(PrefsStore(dir / "a" / "b" / "prefs.json").getInt("x"), 1);

    // A regular file where the folder should be: the write cannot happen.
    std::ofstream(dir / "blocker") << "not a folder";
    PrefsStore blocked(dir / "blocker" / "prefs.json");
    blocked.setInt("x", 5);
    engine::LogCapture log;
    EXPECT_FALSE(blocked.save());
    // The logged message has to carry the path, so that a failed save can be traced to its file.
    EXPECT_TRUE(log.contains("blocker"));
    // A failed save keeps the change marked as unsaved and the value in memory, so a later save
    // can still write it.
    EXPECT_TRUE(blocked.hasUnsavedChanges());
    EXPECT_EQ(blocked.getInt("x"), 5);
}

TEST(PrefsStore, InMemoryStoreSavesNothingAndSucceeds) {
    PrefsStore store;
    store.setInt("x", 3);
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(store.save());
    // With no file there is nothing to write, yet save still clears the unsaved mark, so callers
    // need no special case for such a store.
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(store.getInt("x"), 3);
}

TEST(PrefsStore, IllFormedUtf8IsReplacedWhenSetSoMemoryAndDiskAgree) {
    ScratchDir dir;
    PrefsStore store(dir / "prefs.json");
    // The literal is split because b is a hex digit: written in one piece, the escape would read
    // on and take it in.
    store.setString("s",
                    "a\xFF"
                    "b\xC3");  // a stray byte and a cut-off sequence
    store.setInt("bad\xE0key", 4);
    // Each bad byte turns into the three bytes EF BF BD, which encode U+FFFD. This is visible
    // before any save, so the value does not change on reopening.
    EXPECT_EQ(store.getString("s"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_EQ(store.getInt("bad\xE0key"), 4);  // the same key finds the same value
    ASSERT_TRUE(store.save());

    engine::LogCapture log;
    PrefsStore back(dir / "prefs.json");
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_EQ(back.getString("s"), store.getString("s"));
    EXPECT_EQ(back.getInt("bad\xE0key"), 4);
}

TEST(PrefsStore, OpeningRemovesOnlyItsOwnLeftoverTemporaries) {
    ScratchDir dir;
    std::ofstream(dir / ".prefs.json.tmp-a1b2c3") << "{\"vers";  // a save cut off by a kill
    std::ofstream(dir / ".other.json.tmp-a1b2c3") << "someone else's";
    std::ofstream(dir / "notes.txt") << "keep";
    PrefsStore store(dir / "prefs.json");
    // The leftover with this store's own file name is gone and the other two files remain. No
    // prefs.json is listed either, since opening a store does not create its file.
    EXPECT_EQ(folderEntries(dir.path()),
              (std::vector<std::string>{".other.json.tmp-a1b2c3", "notes.txt"}));
}

TEST(PrefsStore, SharedStoreIsNeverNullAndFollowsInstall) {
    // The shared store belongs to the whole process, so the test first clears whatever was
    // installed before it.
    PrefsStore::install(nullptr);
    PrefsStore& fallback = PrefsStore::shared();
    EXPECT_TRUE(fallback.file().empty());
    fallback.setInt("k", 1);
    EXPECT_EQ(PrefsStore::shared().getInt("k"), 1);  // the same store on every call

    ScratchDir dir;
    {
        PrefsStore seed(dir / "prefs.json");
        seed.setInt("k", 77);
        ASSERT_TRUE(seed.save());
    }
    // install takes ownership of the new store through the unique_ptr, and shared answers with
    // that store from then on.
    PrefsStore::install(std::make_unique<PrefsStore>(dir / "prefs.json"));
    EXPECT_EQ(PrefsStore::shared().file(), dir / "prefs.json");
    EXPECT_EQ(PrefsStore::shared().getInt("k"), 77);

    // Besides testing the fallback, this leaves no store installed that points into the scratch
    // folder.
    PrefsStore::install(nullptr);
    EXPECT_TRUE(PrefsStore::shared().file().empty());
    EXPECT_FALSE(PrefsStore::shared().hasKey("k"));  // a fresh in-memory store
}
