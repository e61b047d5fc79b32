#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"

namespace engine {

// The running device: screen, safe area, density, language, platform, version, and the few
// things the app asks of the system (keep the screen on, open a link, quit). One per process.
class Device {
public:
    static const DeviceProfile& profile();
    static void setProfile(DeviceProfile p);

    static int screenWidth() { return profile().screenWidth; }
    static int screenHeight() { return profile().screenHeight; }
    static Rect safeArea() { return profile().safeArea; }
    static float density() { return profile().density; }
    static const std::string& systemLanguage() { return profile().systemLanguage; }
    static const std::string& platform() { return profile().platform; }

    // From the build.
    static std::string appVersionName();
    static int appVersionCode();

    // Sleep timeout: -1 never sleep (the app's choice), -2 the system setting.
    static void setSleepTimeout(int value);
    static int sleepTimeout();

    // Opens a link with the desktop's opener, as an argument vector (never through a shell).
    // Only http, https, mailto and market links that name a host (an address for mailto) and
    // hold no control character are passed on; every request is recorded.
    static void openURL(const std::string& url);
    static std::vector<std::string> openedURLs();
    static void clearOpenedURLs();
    // Headless runs and tests record links without starting an opener.
    static void setLaunchOpener(bool on);

    // The system clipboard. The text is always kept here (tests read it back); a handler, when
    // the runtime installs one (a window's clipboard), is handed each text as well.
    static void setClipboardText(const std::string& text);
    static std::string clipboardText();
    static void setClipboardHandler(std::function<void(const std::string&)> fn);

    // The app fills the screen (a kiosk for a child: nothing in the app may quit unasked).
    static bool fullScreen();
    static void setFullScreen(bool on);

    // Quit the application: the runtime installs what that means.
    static void quit();
    static void setQuitHandler(std::function<void()> fn);
};

}  // namespace engine
