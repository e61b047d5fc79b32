#pragma once
#include <string>

// Forwards a vibration request to the static Java method vibrate(int) of the vibration
// plug-in. Failures (sdk::bridge::JavaException) are passed to the caller.
class UniAndroidVibration {
public:
    // The plug-in's fully qualified Java class name (build setting "vibrationPluginClass").
    static const std::string& PackageClassPath();
    static void Vibrate(int milliseconds);
    // Defines the plug-in's Linux stand-in under PackageClassPath().
    static void DefineJavaClass();
};
