#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace sdk::remote_config {

// A default as the app hands it over: boolean, 64-bit integer or text.
using BoxedValue = std::variant<bool, int64_t, std::string>;

// Where a value came from: nowhere (the key is unknown), the in-app defaults, or the activated
// remote set.
enum class ValueSource { Static, Default, Remote };

// Raised by a typed read of a value that does not convert to that type.
class ConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a key. Values travel as text (the remote document may carry any JSON type), and
// each typed read converts strictly: "yes" is a boolean, "3.5" is not an integer.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // true for 1/true/t/yes/y/on and false for 0/false/f/no/n/off (any case). A key without a
    // value reads false; anything else throws ConfigValueError.
    bool booleanValue() const;
    // A decimal integer in the signed 64-bit range; a key without a value reads 0.
    int64_t longValue() const;
    double doubleValue() const;
    const std::string& stringValue() const { return text_; }
    ValueSource source() const { return source_; }

    // The text form of a default.
    static std::string textOf(const BoxedValue& value);

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace sdk::remote_config
