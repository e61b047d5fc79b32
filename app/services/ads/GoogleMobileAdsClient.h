#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Tamsel::Helper::Ads {

// The app's advertising policy, found by the manager on the scene object
// "GoogleMobileAdsClient" after the remote-config fetch. The members the manager calls are
// virtual; until the real client fills them in, a client offers no advertisement.
class GoogleMobileAdsClient : public engine::Component {
public:
    // The caller's continuation, set before it calls an interstitial; invoked when the
    // advertisement pause ends.
    std::function<void()> CallBackAction;
    // The banner room changed and screen fitting must re-apply it.
    bool isChangeBannerHeightInPixels = true;

    virtual void RequestBanner() {}
    // Counts a transition and answers whether an interstitial may be shown now.
    virtual bool isReadyInterstitial() { return false; }
    // Shows an interstitial after `delay` seconds of real time.
    virtual void callInterstitialAd(float /*delay*/) {}
};

}  // namespace Tamsel::Helper::Ads
