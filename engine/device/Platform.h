#pragma once
#include <string>
#include <string_view>

namespace engine {

// The names of the platforms the app can be told it runs on (`--platform`), one spelling each:
// every check of the platform compares with these.
class Platform {
public:
    static constexpr const char* Android = "Android";
    static constexpr const char* iOS = "iOS";
    // The desktop the app is built and tested on.
    static constexpr const char* Linux = "Linux";

    static bool known(std::string_view name) {
        return name == Android || name == iOS || name == Linux;
    }
    // For messages: "Android, iOS, Linux".
    static std::string names() { return std::string(Android) + ", " + iOS + ", " + Linux; }
};

}  // namespace engine
