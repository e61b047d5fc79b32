#include <algorithm>

#include "app/core/GameManager.h"
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/Log.h"

namespace Tamsel::Quillo14 {
namespace {
// A banner band taller than this share of the screen would leave too little to play in.
constexpr float kMaxBandShare = 0.25f;
}  // namespace

void GameManager::FitSize() {
    auto* client = googleMobileAdsClient.get();
    if (!client || !client->isChangeBannerHeightInPixels) return;
    fitted_ = true;
    bool bannerOn = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::DEFAULT_Banner_on;
    if (auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance())
        bannerOn = remote->Banner_on();
    float b = bannerOn ? (client->bannerHeightInPixels + client->bannerMarginPixels) +
                             client->safeAreaOffsetPixels
                       : 0.f;
    if (b < 0) b = 0;
    if (h > 0 && b > h * kMaxBandShare) {
        engine::Log::warn("GameManager: banner band of {} px clamped to a quarter of the screen",
                          b);
        b = h * kMaxBandShare;
    }
    const float llx = safeArea.x, lly = std::max(safeArea.y, b);
    const float urx = safeArea.x + safeArea.width, ury = safeArea.y + safeArea.height;
    if (w > 0 && h > 0) {
        fitRectAnchorMin = {llx / static_cast<float>(w), lly / static_cast<float>(h)};
        fitRectAnchorMax = {urx / static_cast<float>(w), ury / static_cast<float>(h)};
    }
    engine::Log::info("fitRectAnchorMin:({},{})", fitRectAnchorMin.x, fitRectAnchorMin.y);
    engine::Log::info("fitRectAnchorMax:({},{})", fitRectAnchorMax.x, fitRectAnchorMax.y);
    if (FitSizeCallBack) FitSizeCallBack->raise();
    client->isChangeBannerHeightInPixels = false;
}

void GameManager::update() {
    if (fitted_) FitSize();
}

}  // namespace Tamsel::Quillo14
