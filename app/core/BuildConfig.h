#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel::Quillo14 {

// The values supplied with the build: the maker's web host, the ad-network ids, the test
// devices, the vibration plug-in's class, the service addresses and the window mode. Loaded once
// at start-up from `--config FILE` or the shipped config/quillo14.json of the assets folder; a
// file may give only some values, the others keep the built-in ones (which equal the shipped
// file).
class BuildConfig {
public:
    // Scheme and host, no trailing slash; empty: no host configured.
    std::string webHost;
    std::string adApplicationId;
    std::string bannerUnitIdJapanese;
    std::string bannerUnitIdOther;
    std::string interstitialUnitIdJapanese;
    std::string interstitialUnitIdOther;
    // The ad server that fills the app's own units (http or https); empty: their loads fail
    // (the network's sample units fill without a server).
    std::string adServerAddress;
    std::vector<std::string> bannerTestDevices;        // 13 ids
    std::vector<std::string> interstitialTestDevices;  // the same without one
    std::string vibrationPluginClass;
    // The remote-config document (http or https); empty: fetches fail and defaults apply.
    std::string remoteConfigAddress;
    uint64_t remoteConfigFetchTimeoutMs = 60'000;
    uint64_t remoteConfigMinimumFetchIntervalMs = 43'200'000;
    // Where analytics batches would be uploaded; empty: kept in the data folder only.
    std::string analyticsCollectorAddress;
    // The maker's home page (http or https, ending with '/'); the more-apps link adds its
    // campaign query. Empty: the link opens nothing.
    std::string makerHomePage;
    // A small adult check before anything leaves the app.
    bool parentalGate = true;
    // A window run opens full screen unless the command line asks for a window (--window).
    bool fullScreen = false;
    // The social-links helper of this desktop build: where its actions go (http or https;
    // empty: the action fails as on a device without the app), and what isLineReady answers.
    std::string lineSendAddress;  // the prepared sentence is appended, percent-encoded
    std::string lineAddFriendAddress;
    std::string twitterAddress;
    std::string facebookAddress;
    std::string instagramAddress;
    bool lineReady = true;

    bool operator==(const BuildConfig&) const = default;

    // The built-in values.
    static BuildConfig embedded();
    // Reads a document over the built-in values. Unknown keys, wrong types and malformed ids or
    // addresses are refused with a message naming the key.
    static std::optional<BuildConfig> parse(std::string_view text, std::string* error = nullptr);
    static std::optional<BuildConfig> loadFile(const std::filesystem::path& file,
                                               std::string* error = nullptr);
    // The shipped file of this build.
    static std::filesystem::path defaultFile();

    // What the main calls before anything reads the values: `file` empty loads the shipped
    // file (the built-in values when it is missing). False, with `error` set, when the file
    // cannot be used; current() is then unchanged.
    static bool load(const std::string& file, std::string* error = nullptr);
    // The values of this run (the built-in ones until load()). Set on the main thread before
    // other threads start.
    static const BuildConfig& current();
    static void setCurrent(BuildConfig config);
};

}  // namespace Tamsel::Quillo14
