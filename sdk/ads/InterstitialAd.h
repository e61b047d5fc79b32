#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {

// A full-screen ad of one unit, shown once. Loaded, shown and destroyed on the main thread; it
// covers the app until its close button is tapped. Events come from the SDK's event thread.
class InterstitialAd {
    struct State;
    std::shared_ptr<State> state_;  // first: the events below live in it

public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<>& OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<>& OnAdClosed;
    AdEvent<>& OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    // Loaded and not yet shown.
    bool IsLoaded() const;
    // Shows the loaded ad; nothing otherwise.
    void Show();
    // Removes the ad (also from the screen); no event is raised afterwards.
    void Destroy();

    const std::string& UnitId() const { return unitId_; }
    const AdRequest& LastRequest() const { return lastRequest_; }

private:
    std::string unitId_;
    AdRequest lastRequest_;
};

}  // namespace sdk::ads
