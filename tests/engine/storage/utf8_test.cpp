/*
 * Runs a table of byte strings through Utf8::isValid and Utf8::sanitize. Well-formed text must
 * come back unchanged, while in ill-formed text each offending byte becomes its own U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Utf8.h"

using engine::Utf8;

TEST(Utf8, AcceptsWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        // Left empty in valid rows, where the result is compared with the text itself.
        std::string sanitized;  // for invalid input
    };
    const std::string bad = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"ascii with NUL", std::string("a\0b", 3), true, {}},
        {"two to four bytes", "\xC3\xA9 \xE3\x81\x82 \xF0\x9F\x8E\x89 \xF4\x8F\xBF\xBF", true, {}},
        {"stray continuation", "a\x80z", false, "a" + bad + "z"},
        {"overlong slash", "\xC0\xAF", false, bad + bad},
        {"overlong three bytes", "\xE0\x80\xAF", false, bad + bad + bad},
        {"surrogate", "\xED\xA0\x80", false, bad + bad + bad},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, bad + bad + bad + bad},
        {"cut off at the end", "ok\xE3\x81", false, "ok" + bad + bad},
        {"lead byte then ascii", "\xC3(", false, bad + "("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::isValid(c.text), c.valid);
        EXPECT_EQ(Utf8::sanitize(c.text), c.valid ? c.text : c.sanitized);
        // Sanitized text must itself be valid, so a second pass has nothing left to replace.
        EXPECT_TRUE(Utf8::isValid(Utf8::sanitize(c.text)));
    }
}
