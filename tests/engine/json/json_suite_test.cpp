#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json/JsonReader.h"
#include "tests/support/TestData.h"

namespace fs = std::filesystem;
using engine::JsonReader;

// The public JSONTestSuite: y_ files must parse, n_ files must be rejected, i_ files may go
// either way but must not crash (several are nested tens of thousands deep).
TEST(JsonSuite, AcceptsRejectsAndSurvivesEveryFile) {
    const auto suite = q14test::collection("json-test-suite/test_parsing");
    if (!suite.missing.empty()) GTEST_SKIP() << suite.missing;
    const fs::path& dir = suite.dir;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int counts[3] = {};
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        std::ifstream f(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        std::string error;
        const bool ok = JsonReader::tryParse(text, &error).has_value();
        if (name.starts_with("y_")) {
            ++counts[0];
            EXPECT_TRUE(ok) << name << ": " << error;
        } else if (name.starts_with("n_")) {
            ++counts[1];
            EXPECT_FALSE(ok) << name << " must be rejected";
            EXPECT_FALSE(ok || error.empty());
        } else if (name.starts_with("i_")) {
            ++counts[2];
        }
    }
    EXPECT_GT(counts[0], 90);
    EXPECT_GT(counts[1], 180);
    EXPECT_GT(counts[2], 20);
}
