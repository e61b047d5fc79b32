/*
 * Computes the screen-dependent banner sizes, dividing pixel measures by the device scale to get
 * dp.
 */
#include "sdk/ads/AdSize.h"

#include <algorithm>
#include <cmath>

#include "sdk/ads/MobileAds.h"

namespace sdk::ads {

AdSize AdSize::SmartBanner() {
    const ScreenInfo s = MobileAds::Screen();
    float shortSideDp = std::min(s.width, s.height) / MobileAds::GetDeviceScale();
    int widthDp = static_cast<int>(s.width / MobileAds::GetDeviceScale());
    return {widthDp, shortSideDp >= 728 ? 90 : 50, true};
}

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    if (width <= 0)
        width = static_cast<int>(MobileAds::Screen().width / MobileAds::GetDeviceScale());
    // Width 400 gives 60; 320 gives 48, raised to 50; 800 gives 120, cut to 90.
    int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90);
    return {width, height, false};
}

}  // namespace sdk::ads
