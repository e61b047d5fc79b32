/*
 * Converts the stored text of a config value afresh at each typed read. A Static source answers
 * false or zero before the text is looked at; otherwise the whole text must convert, or
 * ConfigValueError is thrown.
 */
#include "sdk/remote_config/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk::remote_config {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

constexpr std::array<const char*, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
constexpr std::array<const char*, 6> kFalse{"0", "false", "f", "no", "n", "off"};

}  // namespace

bool ConfigValue::booleanValue() const {
    if (source_ == ValueSource::Static) return false;
    std::string t = lower(text_);
    for (const char* s : kTrue)
        if (t == s) return true;
    for (const char* s : kFalse)
        if (t == s) return false;
    throw ConfigValueError("not a boolean: \"" + text_ + "\"");
}

int64_t ConfigValue::longValue() const {
    if (source_ == ValueSource::Static) return 0;
    const char* first = text_.data();
    const char* last = first + text_.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped: "+42" reads 42.
    if (first != last && *first == '+') ++first;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // "12ab" stops at the letter and is refused, as is 9223372036854775808, one past the range.
    if (first == last || ec != std::errc() || end != last)
        throw ConfigValueError("not a 64-bit integer: \"" + text_ + "\"");
    return v;
}

double ConfigValue::doubleValue() const {
    if (source_ == ValueSource::Static) return 0;
    double v = 0;
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
    // from_chars reads "inf" and "nan" without an error, so it is the finite check that refuses
    // them.
    if (text_.empty() || ec != std::errc() || end != text_.data() + text_.size() ||
        !std::isfinite(v))
        throw ConfigValueError("not a number: \"" + text_ + "\"");
    return v;
}

std::string ConfigValue::textOf(const BoxedValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    return std::get<std::string>(value);
}

}  // namespace sdk::remote_config
