#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 checks for text that must survive a round trip through a JSON file.
class Utf8 {
public:
    // Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    static bool isValid(std::string_view text);
    // Each ill-formed sequence becomes U+FFFD; well-formed text is returned unchanged.
    static std::string sanitize(std::string_view text);
};

}  // namespace engine
