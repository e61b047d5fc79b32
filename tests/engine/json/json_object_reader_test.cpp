#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"

namespace {

using engine::JsonError;
using engine::JsonObjectReader;
using engine::JsonReader;
using Unknown = JsonObjectReader::UnknownKeys;

struct Settings {
    std::string host = "built-in";
    bool gate = true;
    int64_t level = 3;
    uint64_t timeoutMs = 1000;
    double scale = 1;
    std::vector<std::string> devices{"a"};
    std::string nestedName = "none";
};

Settings read(const std::string& text, Unknown unknown = Unknown::Refuse) {
    Settings s;
    const nlohmann::json doc = JsonReader::parse(text);
    JsonObjectReader r(doc, "", unknown);
    r.text("host", s.host, 16);
    r.flag("gate", s.gate);
    r.integer("level", s.level, -5, 5);
    r.count("timeoutMs", s.timeoutMs, 1, 60000);
    r.number("scale", s.scale, 0.5, 4);
    r.texts("devices", s.devices, 3);
    r.object("nested", [&](JsonObjectReader& n) { n.text("name", s.nestedName); });
    r.finish();
    return s;
}

TEST(JsonObjectReader, AbsentMembersKeepTheirDefaultsAndPresentOnesAreRead) {
    const Settings d = read("{}");
    EXPECT_EQ(d.host, "built-in");
    EXPECT_TRUE(d.gate);
    EXPECT_EQ(d.level, 3);
    EXPECT_EQ(d.devices, std::vector<std::string>{"a"});

    const Settings s = read(R"({"host": "x.example", "gate": false, "level": -5, "timeoutMs": 60000,
        "scale": 0.5, "devices": [], "nested": {"name": "n"}})");
    EXPECT_EQ(s.host, "x.example");
    EXPECT_FALSE(s.gate);
    EXPECT_EQ(s.level, -5);
    EXPECT_EQ(s.timeoutMs, 60000u);
    EXPECT_EQ(s.scale, 0.5);
    EXPECT_TRUE(s.devices.empty());
    EXPECT_EQ(s.nestedName, "n");
}

// Every refusal names the member's path, so the maker finds the line to fix.
TEST(JsonObjectReader, WrongTypesRangesAndUnknownKeysNameTheirPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"host": 5})", "\"host\" must be a string"},
        {R"({"host": "seventeen-bytes.."})", "\"host\" must be at most 16 bytes"},
        {R"({"gate": "yes"})", "\"gate\" must be true or false"},
        {R"({"level": 6})", "\"level\""},
        {R"({"level": 1.5})", "\"level\""},
        {R"({"level": 18446744073709551615})", "\"level\""},
        {R"({"timeoutMs": 0})", "\"timeoutMs\" must be a positive integer"},
        {R"({"timeoutMs": -1})", "\"timeoutMs\""},
        {R"({"timeoutMs": 60001})", "\"timeoutMs\" must be at most 60000"},
        {R"({"scale": 5})", "\"scale\""},
        {R"({"scale": "big"})", "\"scale\""},
        {R"({"devices": ["a", 2]})", "\"devices\" must be a list of strings"},
        {R"({"devices": ["a", "b", "c", "d"]})", "\"devices\""},
        {R"({"nested": [1]})", "\"nested\" must be an object"},
        {R"({"nested": {"name": null}})", "\"nested.name\" must be a string"},
        {R"({"nested": {"nmae": "x"}})", "unknown key \"nested.nmae\""},
        {R"({"hots": "x"})", "unknown key \"hots\""},
        {R"([1])", "the document must be an object"},
    };
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            (void)read(text);
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Ignoring unknown keys is the other rule; a bad known member is still refused.
    EXPECT_EQ(read(R"({"hots": "x", "nested": {"nmae": 1}})", Unknown::Ignore).host, "built-in");
    EXPECT_THROW((void)read(R"({"hots": "x", "gate": 1})", Unknown::Ignore), JsonError);
}

// Stores anything may have written: the lenient reads take a member only in its own type.
TEST(JsonObjectReader, LenientReadsTakeOnlyTheTypeAskedFor) {
    const auto doc = JsonReader::parse(R"({"t": "x", "n": 7, "big": 18446744073709551615,
        "f": 1.5, "list": [1, "a"]})");
    const JsonObjectReader r(doc);
    ASSERT_TRUE(r.textIf("t"));
    EXPECT_EQ(*r.textIf("t"), "x");
    EXPECT_FALSE(r.textIf("n"));
    EXPECT_FALSE(r.textIf("absent"));
    EXPECT_EQ(r.integerIf("n"), 7);
    EXPECT_FALSE(r.integerIf("big")) << "beyond int64_t";
    EXPECT_FALSE(r.integerIf("f"));
    EXPECT_FALSE(r.integerIf("t"));
    ASSERT_TRUE(r.peek("list"));
    EXPECT_TRUE(r.peek("list")->is_array());
    std::vector<std::string> keys;
    JsonObjectReader all(doc, "", Unknown::Refuse);
    all.each([&](const std::string& key, const nlohmann::json&) { keys.push_back(key); });
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_NO_THROW(all.finish()) << "each() reads every member";
}

}  // namespace
