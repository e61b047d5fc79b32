/*
 * Feeds PrefsStore files that are broken in many ways and checks that it starts empty, moves the
 * bad file aside and can save again. damagedFiles() provides the inputs, writeRaw() puts them on
 * disk and brokenFiles() finds the copies that were kept. A further test covers unusual but valid
 * files, which must load without a log line. The last one damages the same path repeatedly and
 * expects every copy to survive.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PrefsFormat.h"
#include "engine/storage/PrefsStore.h"

using engine::FileSystem;
using engine::PrefsStore;
using storage_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// a store opens it. Binary mode keeps the bytes unchanged.
void writeRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<fs::path> brokenFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.json.broken-")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Made by the real encoder, so the cut-off and trailing-garbage rows are damaged by that one
// change and nothing else.
std::string validDocument() {
    engine::PrefMap values{{"prefKeyMusicOn", 1}, {"name", std::string("はなまる")}};
    return engine::PrefsFormat::encode(values);
}

struct Damaged {
    const char* what;
    std::string bytes;
};

const std::vector<Damaged>& damagedFiles() {
    // Numbers just past a limit: 2147483648 is one above the largest 32-bit int, and 1e39 exceeds
    // the largest float, about 3.4e38. The text "nan" is refused, while "NaN" is accepted in the
    // test further down. The byte 0xFF never occurs in UTF-8.
    static const std::vector<Damaged> cases = {
        {"empty file", ""},
        {"not JSON", "prefKeyMusicOn=1\n"},
        {"cut off mid-write", validDocument().substr(0, validDocument().size() / 2)},
        {"trailing garbage", validDocument() + "}"},
        {"an array", "[1, 2]"},
        {"no values", R"({"version": 1})"},
        {"unknown version", R"({"version": 2, "values": {}})"},
        {"extra top-level member", R"({"version": 1, "values": {}, "more": 0})"},
        {"untyped value", R"({"version": 1, "values": {"k": 5}})"},
        {"two types at once", R"({"version": 1, "values": {"k": {"int": 1, "float": 2}}})"},
        {"unknown type", R"({"version": 1, "values": {"k": {"bool": true}}})"},
        {"int as text", R"({"version": 1, "values": {"k": {"int": "5"}}})"},
        {"int with a fraction", R"({"version": 1, "values": {"k": {"int": 1.5}}})"},
        {"int beyond 32 bits", R"({"version": 1, "values": {"k": {"int": 2147483648}}})"},
        {"float beyond range", R"({"version": 1, "values": {"k": {"float": 1e39}}})"},
        {"float as other text", R"({"version": 1, "values": {"k": {"float": "nan"}}})"},
        {"string as number", R"({"version": 1, "values": {"k": {"string": 5}}})"},
        {"ill-formed UTF-8", "{\"version\": 1, \"values\": {\"k\": {\"string\": \"a\xFF\"}}}"},
    };
    return cases;
}

}  // namespace

TEST(PrefsStoreDamage, DamagedFileReadsAsEmptyAndIsKeptAsideUntouched) {
    for (const auto& c : damagedFiles()) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path file = dir / "prefs.json";
        writeRaw(file, c.bytes);

        // Must exist before the store, since the damage may be reported as soon as the store is
        // constructed.
        engine::LogCapture log;
        PrefsStore store(file);
        EXPECT_TRUE(store.keys().empty());
        // Several rows do contain a "k"; getting the default back shows that no part of a damaged
        // file is used.
        EXPECT_EQ(store.getInt("k", -3), -3);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos);

        // The bad file is gone from its own name, so the next save cannot overwrite it. The single
        // log line has to name the copy, which tells the user where the data went.
        EXPECT_FALSE(fs::exists(file));
        auto broken = brokenFiles(dir.path());
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_NE(log.lines()[0].find(broken[0].filename().string()), std::string::npos);
        EXPECT_EQ(FileSystem::readText(broken[0]), c.bytes);

        // Saving writes a fresh store beside the kept one and leaves that alone.
        store.setInt("k", 8);
        ASSERT_TRUE(store.save());
        // Read through a second store, so the 8 must come from the disk and not from the first
        // store's memory.
        EXPECT_EQ(PrefsStore(file).getInt("k"), 8);
        EXPECT_EQ(FileSystem::readText(broken[0]), c.bytes);
    }
}

TEST(PrefsStoreDamage, HandWrittenButWellFormedFilesAreAccepted) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    writeRaw(file,
             "  {\n  \"values\" : {\"whole\": {\"float\": 2}, \"nan\": {\"float\": \"NaN\"},\n"
             "  \"neg\": {\"int\": -2147483648}, \"\\u3042\": {\"string\": \"\\n\\u0000\"}},\n"
             "  \"version\": 1 }\n");
    engine::LogCapture log;
    PrefsStore store(file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(store.getFloat("whole"), 2.0f);
    // The default is 0, so a NaN here can only have come from the file.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 0.0f)));
    // Written as a subtraction because 2147483648 does not fit an int, and a minus sign in front
    // is applied only after the literal has its type.
    EXPECT_EQ(store.getInt("neg"), -2147483647 - 1);
    // The explicit length 2 is needed: without it the string would end before the zero byte.
    EXPECT_EQ(store.getString("あ"), std::string("\n\0", 2));
}

TEST(PrefsStoreDamage, RepeatedDamageKeepsEveryBrokenCopy) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.json";
    // Each round writes different text to the same path, so a copy that replaced an earlier one
    // would be noticed by count and by content.
    for (int round = 0; round < 3; ++round) {
        writeRaw(file, fmt::format("broken {}", round));
        PrefsStore store(file);
        EXPECT_TRUE(store.keys().empty());
    }
    auto broken = brokenFiles(dir.path());
    ASSERT_EQ(broken.size(), 3u);
    std::vector<std::string> contents;
    for (auto& p : broken) contents.push_back(*FileSystem::readText(p));
    // Sorted by content, because the order of the file names need not be the order in which the
    // copies were made.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}
