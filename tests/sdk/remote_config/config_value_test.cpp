/*
 * Pins how ConfigValue turns stored text into typed values. One table drives the boolean and the
 * integer read of the same text, and two smaller tests cover a value that was never set and the
 * text forms that defaults are boxed into. No server or file is involved.
 */
#include <gtest/gtest.h>

#include "sdk/remote_config/ConfigValue.h"

using namespace sdk::remote_config;

TEST(ConfigValue, TypedReadsConvertStrictlyAndThrowOtherwise) {
    struct Case {
        const char* text;
        // An empty optional means that this read must throw ConfigValueError. "1" is good for both
        // reads, while "-42" is a number but no boolean.
        std::optional<bool> asBool;
        std::optional<int64_t> asLong;
    };
    const Case cases[] = {
        {"true", true, std::nullopt},
        {"FALSE", false, std::nullopt},
        {"yes", true, std::nullopt},
        {"off", false, std::nullopt},
        {"1", true, 1},
        {"0", false, 0},
        {"-42", std::nullopt, -42},
        {"+7", std::nullopt, 7},
        {"9223372036854775807", std::nullopt, INT64_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt},  // out of range
        {"3.5", std::nullopt, std::nullopt},
        {" 3", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"{\"isDisplay\": false}", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ConfigValue v(c.text, ValueSource::Remote);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(v.stringValue(), c.text);
        if (c.asBool)
            EXPECT_EQ(v.booleanValue(), *c.asBool);
        else
            EXPECT_THROW(v.booleanValue(), ConfigValueError);
        if (c.asLong)
            EXPECT_EQ(v.longValue(), *c.asLong);
        else
            EXPECT_THROW(v.longValue(), ConfigValueError);
    }
}

TEST(ConfigValue, AKeyWithoutAnyValueReadsZeroFalseAndEmpty) {
    // Source Static marks a value that nobody set; its typed reads fall back instead of throwing
    // as they do for unreadable remote text.
    ConfigValue v;
    EXPECT_EQ(v.source(), ValueSource::Static);
    EXPECT_FALSE(v.booleanValue());
    EXPECT_EQ(v.longValue(), 0);
    EXPECT_EQ(v.stringValue(), "");
}

TEST(ConfigValue, DefaultsBoxAsTheirTextForms) {
    EXPECT_EQ(ConfigValue::textOf(true), "true");
    EXPECT_EQ(ConfigValue::textOf(int64_t{-2880}), "-2880");
    EXPECT_EQ(ConfigValue::textOf(std::string("{\"isDisplay\": false}")), "{\"isDisplay\": false}");
}
