#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/device/DeviceProfile.h"

namespace CLI {
class App;
}

namespace engine {

// The command line of the app (see README): run mode, emulated device, folders, scenario.
struct RuntimeOptions {
    bool headless = false;
    bool fast = false;
    bool autoplay = false;
    DeviceProfile device = *DeviceProfile::preset("phone-16x9");
    std::string dataDir;     // empty: the XDG data folder
    std::string configFile;  // empty: the shipped default
    std::string scriptFile;
    std::string assetsDir;  // empty: the build's assets folder
    double maxSeconds = 0;  // 0: no limit; stops a headless run after this much app time
    // A window run at the display's size (the screen letterboxed in it); nothing in the app
    // quits without the parental gate while it is on.
    bool fullScreen = false;
    // The window's size; 0: fitted to the desktop.
    int windowWidth = 0, windowHeight = 0;
    // While nothing moves and nothing is due, a window sleeps until the next input or timer;
    // on the virtual clock the frames in between are skipped. -1: in a window only.
    int idlePacing = -1;

    struct Error {
        int exitCode = 2;
        std::string message;  // empty for --help (exit 0)
    };

    // Parses argv. `extend` may add the app's own options (and the help's footer) to the
    // parser before it runs. --help prints the options, --man-page the manual page made from
    // the same table (both exit 0).
    static std::variant<RuntimeOptions, Error> parse(
        int argc, const char* const* argv, const std::function<void(CLI::App&)>& extend = {});
};

}  // namespace engine
