#include <algorithm>

#include "app/core/GameManager.h"
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tamsel::Quillo14 {
namespace {
// A banner band taller than this share of the screen would leave too little to play in.
constexpr float kMaxBandShare = 0.25f;
// Half the height of the 9:16 play design in world units.
constexpr float kDesignHalfHeight = 9.6f;

// The game world keeps clear of the band too: when the bottom of the design would sit under it,
// the main camera widens its view downwards (its top edge stays where it is) until the design's
// bottom edge is at the top of the band.
void fitCamera(engine::Camera& cam, float bandShare) {
    if (bandShare <= 0 || bandShare >= 1) return;
    engine::Vec3 p = cam.transform().position();
    const float half = cam.orthographicSize();
    const float top = p.y + half;
    const float needed = (top + kDesignHalfHeight) / (2 * (1 - bandShare));
    if (needed <= half) return;
    cam.setOrthographicSize(needed);
    cam.transform().setPosition({p.x, top - needed, p.z});
}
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
    if (mainCamera) fitCamera(*mainCamera, fitRectAnchorMin.y);
    if (FitSizeCallBack) FitSizeCallBack->raise();
    client->isChangeBannerHeightInPixels = false;
}

void GameManager::update() {
    if (fitted_) FitSize();
    StepPreparing();
}

}  // namespace Tamsel::Quillo14
