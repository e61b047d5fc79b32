/*
 * Reads JSON text into plain structs and checks the values, the defaults that remain and the
 * errors. Each record type lists its members once through jsonField, either in a static fields
 * tuple or in a free jsonFields function, and the reader matches keys against that list. read
 * builds a new record, fill updates an existing one, tryRead returns false with a message where
 * read throws JsonError, and parse stops at the generic JSON value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/json/JsonReader.h"

using engine::JsonError;
using engine::jsonField;
using engine::JsonReader;

namespace {

struct Link {
    std::string label;
    std::string url = "none";
    // The tuple holds pointers to members, so it needs no object and can be a constant shared by
    // all records of the type.
    static constexpr auto fields =
        std::tuple{jsonField("label", &Link::label), jsonField("url", &Link::url)};
};

struct Dialog {
    bool isDisplay = false;
    std::string title = "untitled";
    int buttons = 1;
    double scale = 1.5;
    std::vector<std::string> tags;
    Link primary;
    std::vector<Link> links;
    std::optional<int> badge;
    static constexpr auto fields = std::tuple{
        jsonField("isDisplay", &Dialog::isDisplay), jsonField("title", &Dialog::title),
        jsonField("buttons", &Dialog::buttons),     jsonField("scale", &Dialog::scale),
        jsonField("tags", &Dialog::tags),           jsonField("primary", &Dialog::primary),
        jsonField("links", &Dialog::links),         jsonField("badge", &Dialog::badge)};
};

// A record declared without touching its definition.
struct Plain {
    uint8_t level = 7;
    int64_t big = 0;
};
// The pointer parameter is unused and only selects the overload for Plain. The function has to be
// in the same namespace as the struct so that argument-dependent lookup finds it from inside the
// reader.
auto jsonFields(const Plain*) {
    return std::tuple{jsonField("level", &Plain::level), jsonField("big", &Plain::big)};
}

}  // namespace

TEST(JsonReader, FillsMembersByNameInAnyOrderAndKeepsDefaults) {
    // The unknown key holds a nested object and array, so the reader must pass over the whole
    // value and not just a single token.
    const Dialog d = JsonReader::read<Dialog>(R"({
        "links": [{"label": "home", "url": "https://example.org/"}, {"label": "store"}],
        "unknown": {"deep": [1, 2, {"x": null}]},
        "buttons": 2, "isDisplay": true, "tags": ["a", "b"],
        "primary": {"label": "OK"}, "badge": 3, "title": "こんにちは"
    })");
    EXPECT_TRUE(d.isDisplay);
    EXPECT_EQ(d.title, "こんにちは");
    EXPECT_EQ(d.buttons, 2);
    EXPECT_DOUBLE_EQ(d.scale, 1.5);  // absent: default kept
    EXPECT_EQ(d.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.primary.label, "OK");
    EXPECT_EQ(d.primary.url, "none");  // absent inside a nested record
    ASSERT_EQ(d.links.size(), 2u);
    EXPECT_EQ(d.links[0].url, "https://example.org/");
    EXPECT_EQ(d.links[1].label, "store");
    EXPECT_EQ(d.links[1].url, "none");  // each array element starts from the defaults
    EXPECT_EQ(d.badge, 3);

    const Dialog empty = JsonReader::read<Dialog>(R"({"isDisplay": false})");
    EXPECT_FALSE(empty.isDisplay);
    EXPECT_EQ(empty.title, "untitled");
    EXPECT_EQ(empty.buttons, 1);
    EXPECT_FALSE(empty.badge);

    Dialog existing;
    existing.title = "kept";
    // null is a valid value for an optional member and leaves it empty, whereas the cases below
    // refuse it for a plain string.
    JsonReader::fill(existing, R"({"badge": null, "scale": 2})");
    EXPECT_EQ(existing.title, "kept");
    EXPECT_DOUBLE_EQ(existing.scale, 2.0);  // an integer is a fine floating-point value
    EXPECT_FALSE(existing.badge);
}

TEST(JsonReader, WrongTypesAndMalformedTextThrowWithThePath) {
    struct Case {
        const char* text;
        const char* inMessage;
    };
    // The second column is a piece of the expected message: the path to the bad value, with array
    // indexes from 0, "document" when the root is not an object, or "malformed" when the text is
    // not JSON at all. 3000000000 is a whole number but does not fit a 32-bit int.
    const std::vector<Case> cases = {
        {R"({"isDisplay": 1})", "isDisplay"},
        {R"({"isDisplay": "true"})", "isDisplay"},
        {R"({"buttons": 1.5})", "buttons"},
        {R"({"buttons": "2"})", "buttons"},
        {R"({"buttons": 3000000000})", "buttons"},
        {R"({"buttons": -3000000000})", "buttons"},
        {R"({"title": null})", "title"},
        {R"({"title": 5})", "title"},
        {R"({"scale": "big"})", "scale"},
        {R"({"tags": "a"})", "tags"},
        {R"({"tags": ["a", 2]})", "tags[1]"},
        {R"({"primary": []})", "primary"},
        {R"({"links": [{"label": "x"}, {"url": false}]})", "links[1].url"},
        {R"({"badge": true})", "badge"},
        {R"([{"isDisplay": true}])", "document"},
        {R"("just text")", "document"},
        {R"({"isDisplay": true)", "malformed"},
        {R"({"isDisplay": true} trailing)", "malformed"},
        {"", "malformed"},
        {R"({"title": "unterminated})", "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)JsonReader::read<Dialog>(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
        std::string error;
        EXPECT_FALSE(JsonReader::tryRead<Dialog>(c.text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonReader, RangeChecksFollowTheMemberTypeAndFreeFunctionRecordsWork) {
    // The limits come from the member's type: 255 fits uint8_t and 256 does not, and
    // 18446744073709551615 is above the int64_t maximum. Such values throw and are never wrapped
    // or cut off.
    EXPECT_EQ(JsonReader::read<Plain>(R"({"level": 255, "big": -9000000000})").big, -9000000000);
    EXPECT_EQ(JsonReader::read<Plain>(R"({"level": 255})").level, 255);
    EXPECT_THROW((void)JsonReader::read<Plain>(R"({"level": 256})"), JsonError);
    EXPECT_THROW((void)JsonReader::read<Plain>(R"({"level": -1})"), JsonError);
    EXPECT_THROW((void)JsonReader::read<Plain>(R"({"big": 18446744073709551615})"), JsonError);
}

TEST(JsonReader, NestingIsBoundedButDeepEnoughForRealDocuments) {
    const int limit = JsonReader::kMaxDepth;
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW((void)JsonReader::parse(nested(limit)));
    EXPECT_THROW((void)JsonReader::parse(nested(limit + 1)), JsonError);
    // A million open brackets must be refused at the depth limit, before recursion could exhaust
    // the stack.
    EXPECT_THROW((void)JsonReader::parse(std::string(1000000, '[')), JsonError);
    // Brackets inside strings are text, not nesting.
    const std::string inString = "[\"" + std::string(5000, '[') + "\\\"\"]";
    // The string holds 5000 brackets and one escaped quote, 5001 characters in all. Depth counting
    // has to follow escapes, or that quote would seem to end the string.
    EXPECT_EQ(JsonReader::parse(inString)[0].get<std::string>().size(), 5001u);
}

TEST(JsonReader, RawNulBytesAreMalformed) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL in the string. As a plain literal the text would
    // end there, and "123" alone is valid JSON.
    EXPECT_THROW((void)JsonReader::parse("123\0"s), JsonError);
    EXPECT_THROW((void)JsonReader::parse("{\"isDisplay\": true}\0garbage"s), JsonError);
    EXPECT_THROW((void)JsonReader::parse("[\"a\0b\"]"s), JsonError);
}
