#include "app/core/BuildConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"
#include "engine/storage/DataPaths.h"

namespace Tamsel::Quillo14 {
namespace {

using json = nlohmann::json;

// Beyond these a setting is a mistake, and one that later arithmetic on durations may not hold.
constexpr uint64_t kMaxFetchTimeoutMs = 10 * 60 * 1000;
// The 64-bit first factor is needed: 31 days are 2,678,400,000 ms, which is more than a 32-bit int
// holds.
constexpr uint64_t kMaxMinimumFetchIntervalMs = uint64_t{31} * 24 * 3600 * 1000;

// Thrown by the Reader and validate and caught in parse, so it does not leave this source file.
struct ConfigError {
    std::string message;
};

bool digits(std::string_view s, size_t n) {
    return s.size() == n &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "ca-app-pub-" + 16 digits + sep + 10 digits.
bool adIdForm(const std::string& id, char sep) {
    // The prefix has 11 characters, so a valid id has 11 + 16 + 1 + 10 = 38. Checking the length
    // first keeps the fixed positions used below in range.
    static constexpr std::string_view kPrefix = "ca-app-pub-";
    if (id.size() != kPrefix.size() + 16 + 1 + 10 || id.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    // In the 27 characters left after the prefix, 0 to 15 are the first digits, 16 is the
    // separator and 17 to 26 are the last ten digits.
    std::string_view rest(id);
    rest.remove_prefix(kPrefix.size());
    return digits(rest.substr(0, 16), 16) && rest[16] == sep && digits(rest.substr(17), 10);
}

// Accepts upper and lower case hexadecimal digits alike, and the ids are kept as written.
bool deviceIdForm(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool webAddress(const std::string& a) {
    return a.empty() || a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
}

// "http(s)://host[:port]" and nothing more: no user, path, query, fragment or trailing slash,
// since the access log appends its paths to it.
bool webHostForm(const std::string& a) {
    if (a.empty()) return true;
    std::string_view rest(a);
    if (rest.rfind("https://", 0) == 0)
        rest.remove_prefix(8);
    else if (rest.rfind("http://", 0) == 0)
        rest.remove_prefix(7);
    else
        return false;
    // Refusing an empty rest here is what allows host.front() to be read below.
    if (rest.empty() || rest.size() > 261) return false;
    std::string_view host = rest, port;
    // A bracketed host is an IPv6 literal, whose own colons must not be taken for the start of the
    // port. The closing bracket has to be at index 3 or later, so "[::]" passes and "[:]" does
    // not.
    if (host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string_view::npos || close < 3) return false;
        for (unsigned char c : host.substr(1, close - 1))
            if (!std::isxdigit(c) && c != ':' && c != '.') return false;
        port = host.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else {
        // The split is at the first colon, and the port part keeps its colon. For
        // "example.com:8080" the host is "example.com" and the port ":8080"; in "a:b:80" the port
        // part is ":b:80", which fails the digit test.
        auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.')
            return false;
        // This character set also keeps out a path, query, fragment or user name, since '/', '?',
        // '#' and '@' are not in it.
        for (unsigned char c : host)
            if (!std::isalnum(c) && c != '.' && c != '-') return false;
    }
    // Empty means there was no colon at all. A lone colon, as in "host:", gets past this line and
    // is refused just below, once the colon is removed.
    if (port.empty()) return true;
    port.remove_prefix(1);
    // At most five digits keeps the number within 99999, so std::stoi cannot overflow or throw.
    if (port.empty() || port.size() > 5 || !digits(port, port.size())) return false;
    int n = std::stoi(std::string(port));
    return n >= 1 && n <= 65535;
}

// A fully qualified Java class name: dot-separated identifiers, at least a package and a class.
bool javaClassNameForm(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    size_t parts = 0;
    std::string_view rest(name);
    while (true) {
        auto dot = rest.find('.');
        // Without another dot, find returns npos and substr takes all that is left. An empty part
        // refuses leading, trailing and doubled dots: "a." gives "a" and then "".
        std::string_view part = rest.substr(0, dot);
        auto identChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$'; };
        if (part.empty() || std::isdigit(static_cast<unsigned char>(part.front())) ||
            !std::all_of(part.begin(), part.end(), identChar))
            return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return parts >= 2;
}

// Runs on the merged values, so the built-in ones must satisfy these rules too; otherwise even an
// empty object would be refused.
void validate(const BuildConfig& c) {
    auto address = [](const std::string& a, const char* key) {
        if (!webAddress(a))
            throw ConfigError{std::string("\"") + key + "\" must be empty or an http(s) address"};
    };
    if (!webHostForm(c.webHost))
        throw ConfigError{
            "\"webHost\" must be empty or http(s)://host[:port], with no path, query or "
            "trailing '/'"};
    if (!javaClassNameForm(c.vibrationPluginClass))
        throw ConfigError{"\"vibrationPluginClass\" is not a fully qualified Java class name"};
    address(c.remoteConfigAddress, "remoteConfig.address");
    address(c.analyticsCollectorAddress, "analytics.collectorAddress");
    address(c.makerHomePage, "makerHomePage");
    // The emptiness test has to come first, as back() must not be called on an empty string.
    if (!c.makerHomePage.empty() && c.makerHomePage.back() != '/')
        throw ConfigError{"\"makerHomePage\" must end with '/'"};
    address(c.lineSendAddress, "social.lineSendAddress");
    address(c.lineAddFriendAddress, "social.lineAddFriendAddress");
    address(c.twitterAddress, "social.twitterAddress");
    address(c.facebookAddress, "social.facebookAddress");
    address(c.instagramAddress, "social.instagramAddress");
    address(c.adServerAddress, "ads.serverAddress");
    // The separator tells the two kinds of id apart: '~' for the application, '/' for an ad unit.
    // Unlike the addresses, an id may not be empty, because the form demands its full length.
    if (!adIdForm(c.adApplicationId, '~'))
        throw ConfigError{"\"ads.applicationId\" is not an application id"};
    for (auto* u : {&c.bannerUnitIdJapanese, &c.bannerUnitIdOther, &c.interstitialUnitIdJapanese,
                    &c.interstitialUnitIdOther})
        if (!adIdForm(*u, '/')) throw ConfigError{"\"" + *u + "\" is not an ad unit id"};
    for (auto* l : {&c.bannerTestDevices, &c.interstitialTestDevices})
        for (auto& id : *l)
            if (!deviceIdForm(id))
                throw ConfigError{"\"" + id + "\" is not a 32-digit hexadecimal device id"};
}

// A function-local static is built on first use, so current() already gives the built-in values
// when nothing has been loaded.
BuildConfig& currentSlot() {
    static BuildConfig c = BuildConfig::embedded();
    return c;
}

}  // namespace

BuildConfig BuildConfig::embedded() {
    BuildConfig c;
    c.adApplicationId = "ca-app-pub-0000000000001414~1414000000";
    c.bannerUnitIdJapanese = "ca-app-pub-0000000000001414/1414000001";
    c.bannerUnitIdOther = "ca-app-pub-0000000000001414/1414000002";
    c.interstitialUnitIdJapanese = "ca-app-pub-0000000000001414/1414000003";
    c.interstitialUnitIdOther = "ca-app-pub-0000000000001414/1414000004";
    c.bannerTestDevices = {"462F27EBBF2B03810B9B9F0F64C67224", "d1065b122514b0018d663227903f1e58",
                           "99b8510fd70f68597358ae7fde2a2484", "AFECE279C7AC68C91B464418216C206C",
                           "57ff88f6eeba4b0fb5a109e1d8eecf08", "d7cb18a4a815c1c7ab203f89f410411e",
                           "F9637EBB77B3590B47F810DC18609354", "2828914474b21e83146462b9f186ba88",
                           "bfc452f0404968a9e26cc7922344cd47", "36B64C17A2B1ADD9A9FC76E7AE57612C",
                           "c09916743f84dd91a41e2f54145526d1", "cb4e53979e63282b661bf001170173b2",
                           "D9353CB8414AABDC9DD30D5B6FCBF612"};
    c.interstitialTestDevices.assign(c.bannerTestDevices.begin(), c.bannerTestDevices.end() - 1);
    c.vibrationPluginClass = "com.tamsel.helper.VibrationPlugin";
    c.makerHomePage = "https://tamsel.example/";
    c.lineSendAddress = "https://line.me/R/msg/text/?";
    c.lineAddFriendAddress = "https://tamsel.example/line";
    c.twitterAddress = "https://tamsel.example/twitter";
    c.facebookAddress = "https://tamsel.example/facebook";
    c.instagramAddress = "https://tamsel.example/instagram";
    return c;
}

std::optional<BuildConfig> BuildConfig::parse(std::string_view text, std::string* error) {
    using Reader = engine::JsonObjectReader;
    std::string why;
    std::optional<json> doc = engine::JsonReader::tryParse(text, &why);
    if (!doc) {
        if (error) *error = "not valid JSON (" + why + ")";
        return std::nullopt;
    }
    try {
        BuildConfig c = embedded();
        {
            // A key the build does not know is a mistake in the file, refused.
            Reader r(*doc, "", Reader::UnknownKeys::Refuse);
            r.text("webHost", c.webHost);
            r.object("ads", [&](Reader& a) {
                a.text("applicationId", c.adApplicationId);
                a.text("serverAddress", c.adServerAddress);
                a.object("bannerUnitId", [&](Reader& u) {
                    u.text("Japanese", c.bannerUnitIdJapanese);
                    u.text("other", c.bannerUnitIdOther);
                });
                a.object("interstitialUnitId", [&](Reader& u) {
                    u.text("Japanese", c.interstitialUnitIdJapanese);
                    u.text("other", c.interstitialUnitIdOther);
                });
                a.texts("bannerTestDevices", c.bannerTestDevices);
                a.texts("interstitialTestDevices", c.interstitialTestDevices);
            });
            r.text("vibrationPluginClass", c.vibrationPluginClass);
            r.object("remoteConfig", [&](Reader& rc) {
                rc.text("address", c.remoteConfigAddress);
                rc.count("fetchTimeoutMs", c.remoteConfigFetchTimeoutMs, 1, kMaxFetchTimeoutMs);
                rc.count("minimumFetchIntervalMs", c.remoteConfigMinimumFetchIntervalMs, 0,
                         kMaxMinimumFetchIntervalMs);
            });
            r.object("analytics",
                     [&](Reader& an) { an.text("collectorAddress", c.analyticsCollectorAddress); });
            r.text("makerHomePage", c.makerHomePage);
            r.flag("parentalGate", c.parentalGate);
            r.flag("fullScreen", c.fullScreen);
            r.object("social", [&](Reader& so) {
                so.text("lineSendAddress", c.lineSendAddress);
                so.text("lineAddFriendAddress", c.lineAddFriendAddress);
                so.text("twitterAddress", c.twitterAddress);
                so.text("facebookAddress", c.facebookAddress);
                so.text("instagramAddress", c.instagramAddress);
                so.flag("lineReady", c.lineReady);
            });
            r.finish();
        }
        validate(c);
        return c;
    } catch (const engine::JsonError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    } catch (const ConfigError& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
}

std::optional<BuildConfig> BuildConfig::loadFile(const std::filesystem::path& file,
                                                 std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Collected separately so that the file's path can be put in front, and so that parse has
    // somewhere to write when the caller passed no error string.
    std::string why;
    auto c = parse(ss.str(), &why);
    if (!c && error) *error = file.string() + ": " + why;
    return c;
}

std::filesystem::path BuildConfig::defaultFile() {
    // An installed tree ships it in its assets folder; a build tree reads the source's.
    const auto installed = engine::DataPaths::assetsDir() / "config" / "quillo14.json";
#ifdef Q14_SOURCE_ASSETS_DIR
    std::error_code ec;
    if (!std::filesystem::is_regular_file(installed, ec))
        return std::filesystem::path(Q14_SOURCE_ASSETS_DIR) / "config" / "quillo14.json";
#endif
    return installed;
}

bool BuildConfig::load(const std::string& file, std::string* error) {
    std::filesystem::path path = file.empty() ? defaultFile() : std::filesystem::path(file);
    // Only the default file may be missing. A file named by the caller must be readable, and a
    // default file that exists but is refused also makes the load fail.
    if (file.empty() && !std::filesystem::is_regular_file(path)) {
        engine::Log::info("BuildConfig: {} not found, using the built-in values", path.string());
        setCurrent(embedded());
        return true;
    }
    auto c = loadFile(path, error);
    if (!c) return false;
    setCurrent(std::move(*c));
    return true;
}

const BuildConfig& BuildConfig::current() {
    return currentSlot();
}

// Assigns into the same object that current() returns by reference, without a lock, so references
// already held see the new values.
void BuildConfig::setCurrent(BuildConfig config) {
    currentSlot() = std::move(config);
}

}  // namespace Tamsel::Quillo14
