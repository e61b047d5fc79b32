#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace sdk::bridge {

// The Linux stand-in of the vibration plug-in: a Java class (its name is a build setting) with
// one static method vibrate(int milliseconds). A desktop cannot vibrate, so each request is
// recorded and logged ("com.example.Plugin.vibrate(3)"); a negative length is refused with
// java.lang.IllegalArgumentException, as Android's vibrator refuses it.
class VibrationPlugin {
public:
    struct Request {
        int milliseconds = 0;
        std::chrono::system_clock::time_point at;
    };

    // Defines `className` in the shared registry.
    static void define(const std::string& className);

    static std::vector<Request> requests();
    static void clearRequests();
};

}  // namespace sdk::bridge
