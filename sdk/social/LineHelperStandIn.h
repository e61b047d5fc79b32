#pragma once
#include <string>

namespace sdk::social {

// Where the desktop helper's actions go: addresses (http or https; empty means the action is
// unavailable and fails as a device without the app would) and what isLineReady answers.
struct LineHelperSettings {
    std::string lineSendAddress;  // the prepared sentence is appended, percent-encoded
    std::string lineAddFriendAddress;
    std::string twitterAddress;
    std::string facebookAddress;
    std::string instagramAddress;
    bool lineReady = true;
};

// The Linux stand-in of the maker's Android helper "com.tamsel.helper.LinePlatformUtility",
// served through the Java bridge: a no-argument constructor and instance methods that each
// take the current activity (a null one raises java.lang.NullPointerException):
//
//   isLineReady          int: 1 when the setting says LINE is there, else 0
//   kickLineSend         opens the send address with the prepared sentence
//   kickCopySentence     puts the prepared sentence on the system clipboard
//   kickLineAddFriend, kickTwitterFollow, kickFaceBookFollow, kickInstagramFollow
//                        open their addresses
//
// Addresses are opened with the device's open-URL facility; an unset one raises
// android.content.ActivityNotFoundException, as a phone without a handler would.
class LineHelperStandIn {
public:
    static constexpr const char* kClassName = "com.tamsel.helper.LinePlatformUtility";

    // Defines (or redefines) the class in the shared bridge registry.
    static void define(LineHelperSettings settings);
    // The prepared sentence in the device's language.
    static std::string sentence();
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string percentEncode(const std::string& text);
};

}  // namespace sdk::social
