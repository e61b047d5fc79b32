#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tamsel::Helper::Ads {

class GoogleMobileAdsManager;

// The app's advertising policy, on the scene object "GoogleMobileAdsClient" (kept across scene
// loads): the banner room worked out once at start-up, the pacing of interstitials (remote
// switch, start count and a stored call counter), the show sequence (delay, music muted,
// time-out, the caller's continuation) and interstitial loading with back-off after failures
// and a remote pause after each shown ad. The network work is the adapter's, on the scene object
// "GoogleMobileAdsManager". Main thread only.
class GoogleMobileAdsClient : public engine::Component {
public:
    // The caller's continuation, set before it calls an interstitial; invoked at the end of
    // every advertisement pause; never cleared here.
    std::function<void()> CallBackAction;
    bool isOpenAdmob = false;
    static constexpr const char* prefKeyHowManyCallInterstitial = "prefKeyHowManyCallInterstitial";
    int32_t delayedCallTimeTableIndex = 0;
    std::array<float, 5> delayedCallTimeTable{1, 5, 20, 40, 60};
    float bannerHeightInPixels = 0;
    // The banner room changed and screen fitting must re-apply it.
    bool isChangeBannerHeightInPixels = true;
    float safeAreaOffsetPixels = 0;
    float bannerMarginPixels = 0;

    // Seconds of the show sequence.
    static constexpr float kShowTimeOut = 7;  // scaled
    static constexpr float kEndDelay = 1;     // real

    void awake() override;
    void start() override;

    virtual void RequestBanner();
    virtual void ShowBanner();
    virtual void HideBanner();
    // Counts a transition and answers whether an interstitial may be shown now.
    virtual bool isReadyInterstitial();
    // Starts _callInterstitialAd(delay) on this client.
    virtual void callInterstitialAd(float delay);
    // Shows an interstitial after `delay` seconds of real time.
    engine::Routine _callInterstitialAd(float delay);

    // The adapter's reports, on the main thread.
    void AdmobInterstitialOnAdLoaded();
    void AdmobInterstitialOnAdOpening();
    void AdmobInterstitialOnAdFailedToLoad();
    void AdmobInterstitialOnAdClosed();

    engine::Routine loadInterstitialAd(float waitTime);
    engine::Routine WaitTimeOut(float waitTime);
    void EndAd();
    engine::Routine _EndAd();
    void OnInterstitialStart();
    void OnInterstitialEnd();

    static bool IsTablet();
    static float ScreenScale();
    // The remote values, with their defaults for a missing, mistyped or unusable value (a
    // negative or enormous count or interval).
    static bool interstitialOn();
    static int64_t interstitialStartCount();
    static int64_t interstitialRetryInterval();

private:
    GoogleMobileAdsManager* manager() const;
};

}  // namespace Tamsel::Helper::Ads
