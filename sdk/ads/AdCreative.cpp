/*
 * Makes the content of an ad, either from fixed test texts or from a server's JSON. Parse() is a
 * chain of checks that stops at the first failure, giving the reason if the caller passed a string
 * for it. The fields go into a local creative, returned only once the whole document has passed,
 * so a caller never gets a half-filled one.
 */
#include "sdk/ads/AdCreative.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"

namespace sdk::ads {
namespace {
constexpr size_t kMaxDocument = 16 * 1024;
constexpr size_t kMaxText = 200;

// Builds the number digit by digit: in "#1A73E8", 1 then A gives 1 * 16 + 10 = 26, or 0x1A. Six
// digits fill 24 bits, so v cannot overflow.
std::optional<uint32_t> parseColour(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}
}  // namespace

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "banner";
}

bool IsSampleUnit(const std::string& unitId) {
    return unitId == kSampleBannerUnit || unitId == kSampleInterstitialUnit ||
           unitId == kSampleRewardedUnit;
}

AdCreative AdCreative::BuiltInTest(AdFormat format) {
    AdCreative c;
    c.format = format;
    c.test = true;
    c.advertiser = "Sample Ads";
    // A banner keeps the struct's default colours; only the full-screen formats replace them.
    if (format == AdFormat::Banner) {
        c.headline = "Nice job!";
        c.body = "You're displaying a test ad.";
    } else {
        c.headline = "Test Ad";
        c.body = "This is a sample full-screen ad from the network.";
        c.background = 0x1A73E8;
        c.accent = 0xFBBC04;
    }
    return c;
}

std::optional<AdCreative> AdCreative::Parse(std::string_view json, AdFormat expected,
                                            std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AdCreative> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Size and depth are checked first, so the parser never works on an oversized or too deeply
    // nested document.
    if (json.size() > kMaxDocument) return fail("creative too large");
    if (!engine::JsonDepth::within(json)) return fail("creative nested too deeply");
    // The false turns exceptions off; bad JSON comes back as a discarded value.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("creative is not a JSON object");
    AdCreative c;
    c.format = expected;
    // A missing optional key leaves out as it was, but a present one must still be a string of
    // allowed length, so null is refused. The length counts bytes: 200 hold 66 three-byte
    // characters.
    auto text = [&](const char* key, std::string& out, bool required) -> bool {
        auto it = doc.find(key);
        if (it == doc.end()) return !required;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return out.size() <= kMaxText;
    };
    std::string format, bg, accent;
    if (!text("format", format, true) || format != FormatName(expected))
        return fail("creative format does not match the request");
    if (!text("headline", c.headline, true) || c.headline.empty())
        return fail("creative has no usable headline");
    if (!text("body", c.body, false) || !text("advertiser", c.advertiser, false))
        return fail("creative text is not usable");
    if (!text("background", bg, false) || !text("accent", accent, false))
        return fail("creative colour is not usable");
    for (auto [s, out] : {std::pair{&bg, &c.background}, std::pair{&accent, &c.accent}}) {
        // A missing or empty colour keeps the default.
        if (s->empty()) continue;
        auto v = parseColour(*s);
        if (!v) return fail("creative colour is not #RRGGBB");
        *out = *v;
    }
    if (auto it = doc.find("test"); it != doc.end()) {
        if (!it->is_boolean()) return fail("creative test mark is not a boolean");
        c.test = it->get<bool>();
    }
    return c;
}

}  // namespace sdk::ads
