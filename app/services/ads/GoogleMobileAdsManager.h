#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class MainThreadContext;
}
namespace sdk::ads {
class AdRequest;
class BannerView;
class InterstitialAd;
struct AdFailedToLoadEventArgs;
struct EventArgs;
}  // namespace sdk::ads

namespace Tamsel::Helper::Ads {

// The only part of the app that talks to the ad-network SDK, on the scene object
// "GoogleMobileAdsManager" (kept across scene loads): SDK start, the bottom banner, the one
// interstitial. The SDK raises its events on a thread of its own; each handler writes its log
// line there and posts the rest to the main thread, where it reaches the client on the scene
// object "GoogleMobileAdsClient" if that exists. No policy here: that is the client's.
class GoogleMobileAdsManager : public engine::Component {
public:
    static constexpr const char* kSampleBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kSampleInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";

    engine::MainThreadContext* mainContext = nullptr;
    std::unique_ptr<sdk::ads::BannerView> bannerView;
    std::unique_ptr<sdk::ads::InterstitialAd> interstitial;

    GoogleMobileAdsManager();
    ~GoogleMobileAdsManager() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    bool IsReadyInterstitial() const;
    bool ShowInterstitial();

    // Every request names the test devices and asks for child-directed, G-rated,
    // non-personalised ads.
    static sdk::ads::AdRequest BuildRequest(const std::vector<std::string>& testDevices);

    // What the SDK's handlers hold: the main-thread context and a handle of the adapter that
    // reads as absent once it is gone (read on the main thread only).
    struct Life;

    // The SDK's events (any thread). They touch nothing of the adapter but `life`.
    static void BannerHandleOnAdLoaded(const Life& life, void* sender,
                                       const sdk::ads::EventArgs& args);
    static void BannerHandleOnAdFailedToLoad(const Life& life, void* sender,
                                             const sdk::ads::AdFailedToLoadEventArgs& args);
    static void BannerHandleOnAdOpened(const Life& life, void* sender,
                                       const sdk::ads::EventArgs& args);
    static void BannerHandleOnAdClosed(const Life& life, void* sender,
                                       const sdk::ads::EventArgs& args);
    static void BannerHandleOnAdLeavingApplication(const Life& life, void* sender,
                                                   const sdk::ads::EventArgs& args);
    static void InterstitialHandleOnAdLoaded(const Life& life, void* sender,
                                             const sdk::ads::EventArgs& args);
    static void InterstitialHandleOnAdFailedToLoad(const Life& life, void* sender,
                                                   const sdk::ads::AdFailedToLoadEventArgs& args);
    static void InterstitialHandleOnAdOpening(const Life& life, void* sender,
                                              const sdk::ads::EventArgs& args);
    static void InterstitialHandleOnAdClosed(const Life& life, void* sender,
                                             const sdk::ads::EventArgs& args);
    static void InterstitialHandleOnAdLeavingApplication(const Life& life, void* sender,
                                                         const sdk::ads::EventArgs& args);

private:
    static bool isJP();
    static bool useAdmobSampleBannerUnit();
    static bool useAdmobSampleInterstitialUnit();
    static bool useBannerAddaptive();

    // Posts `work` to the main thread, to run only while the adapter exists.
    template <class F>
    static void postMain(const Life& life, F work);
    // Main thread: whether `sender` is the interstitial of now (events of one destroyed
    // earlier are logged and dropped).
    bool currentInterstitial(void* sender) const;
    class GoogleMobileAdsClient* client() const;
    void destroyInterstitial();

    std::shared_ptr<Life> life_;
};

}  // namespace Tamsel::Helper::Ads
