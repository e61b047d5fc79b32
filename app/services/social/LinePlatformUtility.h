#pragma once
#include "sdk/bridge/JavaObject.h"

namespace Tamsel::Helper::Line {

// Hands the social-links actions to the maker's Android helper class
// "com.tamsel.helper.LinePlatformUtility" through the Java bridge: a new helper object for
// every call, the current activity as the only argument. Java exceptions never leave here.
class LinePlatformUtility {
public:
    static constexpr const char* kHelperClass = "com.tamsel.helper.LinePlatformUtility";

    // The engine's current activity (the player class's static field "currentActivity").
    static sdk::bridge::JavaObject getCurrentActivity();
    // A new helper object, built without arguments.
    static sdk::bridge::JavaObject getAndroidUtility();
    static bool isJP();
    // False off Japanese devices without asking Java; true when the helper answers 1 or fails.
    static bool isLineReady();
    static void KickLineSend();
    static void KickCopySentence();
    static void KickLineAddFriend();
    static void KickTwitterFollow();
    static void KickFaceBookFollow();
    static void KickInstagramFollow();

private:
    static void kick(const char* method);
};

}  // namespace Tamsel::Helper::Line
