#pragma once

namespace sdk::ads {

// A banner size in density-independent pixels. The smart banner spans the full screen width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize Banner() { return {320, 50, false}; }
    // Full width; 50 dp high, 90 dp on screens whose short side is at least 728 dp.
    static AdSize SmartBanner();
    // The anchored adaptive size for portrait at `width` dp: 15 % of the width, between 50 and
    // 90 dp high. A width that is not positive falls back to the full screen width.
    static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    bool operator==(const AdSize&) const = default;
};

}  // namespace sdk::ads
