#include "sdk/ads/AdCreative.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"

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
    if (json.size() > kMaxDocument) return fail("creative too large");
    if (!engine::JsonDepth::within(json)) return fail("creative nested too deeply");
    std::optional<nlohmann::json> doc = engine::JsonReader::tryParse(json);
    if (!doc || !doc->is_object()) return fail("creative is not a JSON object");
    AdCreative c;
    c.format = expected;
    engine::JsonObjectReader r(*doc);
    // Each step names what is wrong in the network's own words; the reader's say where.
    auto read = [&](const char* why, auto&& step) -> bool {
        try {
            step();
            return true;
        } catch (const engine::JsonError& e) {
            if (error) *error = std::string(why) + " (" + e.what() + ")";
            return false;
        }
    };
    std::string format, bg, accent;
    if (!read("creative format does not match the request",
              [&] { r.text("format", format, kMaxText); }) ||
        format != FormatName(expected))
        return fail("creative format does not match the request");
    if (!read("creative has no usable headline", [&] { r.text("headline", c.headline, kMaxText); }))
        return std::nullopt;
    if (c.headline.empty()) return fail("creative has no usable headline");
    if (!read("creative text is not usable", [&] {
            r.text("body", c.body, kMaxText);
            r.text("advertiser", c.advertiser, kMaxText);
        }))
        return std::nullopt;
    if (!read("creative colour is not usable", [&] {
            r.text("background", bg, kMaxText);
            r.text("accent", accent, kMaxText);
        }))
        return std::nullopt;
    for (auto [s, out] : {std::pair{&bg, &c.background}, std::pair{&accent, &c.accent}}) {
        if (s->empty()) continue;
        auto v = parseColour(*s);
        if (!v) return fail("creative colour is not #RRGGBB");
        *out = *v;
    }
    if (!read("creative test mark is not a boolean", [&] { r.flag("test", c.test); }))
        return std::nullopt;
    return c;
}

}  // namespace sdk::ads
