#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* FormatName(AdFormat format);

// What the SDK draws for one ad: a headline, a line of body text, the advertiser, and two
// colours (0xRRGGBB). Test creatives carry the "Test Ad" label.
struct AdCreative {
    AdFormat format = AdFormat::Banner;
    std::string headline;
    std::string body;
    std::string advertiser;
    uint32_t background = 0xFFFFFF;
    uint32_t accent = 0x1A73E8;
    bool test = false;

    // The creative the network serves for its own sample units, without any server.
    static AdCreative BuiltInTest(AdFormat format);
    // An ad server's answer: a JSON object {"format", "headline", "body", "advertiser",
    // "background", "accent", "test"} (colours "#RRGGBB"; texts at most 200 bytes; the document at
    // most 16 KiB). Anything else is refused with a reason.
    static std::optional<AdCreative> Parse(std::string_view json, AdFormat expected,
                                           std::string* error);
};

// The network's published sample units: they always fill with the built-in test creative.
inline constexpr const char* kSampleBannerUnit = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kSampleInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kSampleRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
bool IsSampleUnit(const std::string& unitId);

}  // namespace sdk::ads
