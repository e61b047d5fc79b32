#include "engine/runtime/RuntimeOptions.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/runtime/ManPage.h"

namespace engine {
namespace {

constexpr float kMaxDensity = 16;
constexpr double kMaxRunSeconds = 1e7;

// Reads sizes such as 1280x720. The last read has to fail, so 1280x720p is refused, and each side
// must be from 1 to 16384. The stream skips blanks, so "1280 x 720" passes too. w and h may have
// been written even when the answer is false.
bool parseSize(const std::string& s, int& w, int& h) {
    char x = 0, extra = 0;
    std::istringstream in(s);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || (in >> extra)) return false;
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Wants exactly four numbers with commas between them: 0,48,1080,1800 passes, a fifth value or
// trailing text fails. A zero width or height is allowed, a negative one is not. The position is
// left to the caller, which knows the screen.
bool parseRect(const std::string& s, Rect& r) {
    float v[4];
    char c[3];
    std::istringstream in(s);
    if (!(in >> v[0] >> c[0] >> v[1] >> c[1] >> v[2] >> c[2] >> v[3])) return false;
    char extra = 0;
    if (in >> extra) return false;
    if (c[0] != ',' || c[1] != ',' || c[2] != ',') return false;
    r = {v[0], v[1], v[2], v[3]};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return v[2] >= 0 && v[3] >= 0;
}

}  // namespace

std::variant<RuntimeOptions, RuntimeOptions::Error> RuntimeOptions::parse(
    int argc, const char* const* argv, const std::function<void(CLI::App&)>& extend) {
    RuntimeOptions o;
    CLI::App app{"Quillo14: drag-and-drop mini-games for small children"};
    std::string device, screen, safeArea, language, platform;
    float density = 0;
    app.add_flag("--headless", o.headless,
                 "render off-screen with the software renderer, no audio device");
    app.add_flag("--fast", o.fast,
                 "with --headless: run the virtual clock as fast as the CPU allows");
    app.add_flag("--autoplay", o.autoplay, "a bot plays every game through real pointer events");
    app.add_option("--device", device, "device preset: phone, phone-16x9, tablet");
    app.add_option("--screen", screen, "screen size WxH in pixels");
    app.add_option("--safe-area", safeArea, "safe area X,Y,W,H in pixels (origin bottom-left)");
    auto* densityOption =
        app.add_option("--density", density, "screen pixels per density-independent pixel");
    app.add_option("--language", language, "system language name (Japanese, English, ...)");
    auto* platformOption =
        app.add_option("--platform", platform, "platform name (" + Platform::names() + ")");
    app.add_option("--data-dir", o.dataDir, "folder for preferences, the album and service stores");
    app.add_option("--config", o.configFile, "values supplied with the build (JSON)");
    app.add_option("--script", o.scriptFile, "scenario file to run");
    app.add_option("--assets", o.assetsDir,
                   "assets folder with streaming/, sound/ and config/ (default: the one beside the "
                   "program, ../share/quillo14, else the install's)");
    auto* maxSecondsOption =
        app.add_option("--max-seconds", o.maxSeconds, "stop after this much app time (headless)");
    bool idle = false, noIdle = false;
    app.add_flag(
        "--idle-pacing", idle,
        "skip the frames where nothing moves and nothing is due (a window sleeps through them)");
    app.add_flag("--no-idle-pacing", noIdle, "draw every frame, also in a window");
    std::string windowSize;
    app.add_flag("--fullscreen", o.fullScreen,
                 "open full screen at the display's size (the app letterboxed); the app quits only "
                 "past the parental gate");
    app.add_option("--window", windowSize, "open a window of WxH pixels")->type_name("WxH");
    if (extend) extend(app);
    bool manPage = false;
    app.add_flag("--man-page", manPage, "print the manual page")->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return Error{0, ""};
    } catch (const CLI::ParseError& e) {
        return Error{2, e.what()};
    }
    if (manPage) {
        std::printf("%s", ManPage::render(app, {"quillo14", "6", Device::appVersionName(),
                                                "drag-and-drop mini-games for small children"})
                              .c_str());
        return Error{0, ""};
    }
    if (!device.empty()) {
        auto p = DeviceProfile::preset(device);
        if (!p)
            return Error{2, "unknown device preset '" + device + "' (phone, phone-16x9, tablet)"};
        o.device = *p;
    }
    if (!screen.empty()) {
        int w = 0, h = 0;
        if (!parseSize(screen, w, h)) return Error{2, "--screen wants WxH, got '" + screen + "'"};
        o.device.name = "custom";
        o.device.screenWidth = w;
        o.device.screenHeight = h;
        o.device.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    if (!safeArea.empty()) {
        Rect r;
        if (!parseRect(safeArea, r) || r.xMax() > o.device.screenWidth ||
            r.yMax() > o.device.screenHeight || r.x < 0 || r.y < 0)
            return Error{2, "--safe-area wants X,Y,W,H inside the screen, got '" + safeArea + "'"};
        o.device.safeArea = r;
    }
    if (densityOption->count() > 0) {
        if (!(density > 0 && density <= kMaxDensity))
            return Error{2, fmt::format("--density must be above 0 and at most {}", kMaxDensity)};
        o.device.density = density;
    }
    if (maxSecondsOption->count() > 0 && !(o.maxSeconds >= 0 && o.maxSeconds <= kMaxRunSeconds))
        return Error{2,
                     fmt::format("--max-seconds must be from 0 (no limit) to {}", kMaxRunSeconds)};
    // Folders and files named on the command line must be what they are named as.
    std::error_code ec;
    if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ec) &&
        !std::filesystem::is_directory(o.dataDir, ec))
        return Error{2, "--data-dir '" + o.dataDir + "' is not a folder"};
    if (!o.scriptFile.empty() && std::filesystem::exists(o.scriptFile, ec) &&
        !std::filesystem::is_regular_file(o.scriptFile, ec))
        return Error{2, "--script '" + o.scriptFile + "' is not a file"};
    if (!o.configFile.empty() && std::filesystem::exists(o.configFile, ec) &&
        !std::filesystem::is_regular_file(o.configFile, ec))
        return Error{2, "--config '" + o.configFile + "' is not a file"};
    if (!language.empty()) o.device.systemLanguage = language;
    if (platformOption->count() > 0) {
        // One spelling per platform: a name the helpers do not compare with would leave the
        // app half on one platform, half on another.
        if (!Platform::known(platform))
            return Error{2, "unknown platform '" + platform + "' (" + Platform::names() + ")"};
        o.device.platform = platform;
    }
    if (!windowSize.empty() && !parseSize(windowSize, o.windowWidth, o.windowHeight))
        return Error{2, "--window wants WxH, got '" + windowSize + "'"};
    if (o.fullScreen && !windowSize.empty())
        return Error{2, "--fullscreen and --window exclude each other"};
    if (idle && noIdle) return Error{2, "--idle-pacing and --no-idle-pacing exclude each other"};
    if (idle || noIdle) o.idlePacing = idle ? 1 : 0;
#ifndef __EMSCRIPTEN__              // a page shows the run racing ahead on its canvas
    if (o.fast) o.headless = true;  // a virtual clock racing ahead only makes sense off-screen
#endif
    return o;
}

}  // namespace engine
