#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {

// The SDK's one shared rewarded-video object. Loaded and shown on the main thread; a video
// covers the app until its close button is tapped (shown once the video has played), then the
// reward and the close are raised, in that order. Events come from the SDK's event thread.
class RewardBasedVideoAd {
    struct State;
    std::shared_ptr<State> state_;  // first: the events below live in it

public:
    static RewardBasedVideoAd& Instance();

    AdEvent<>& OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<>& OnAdStarted;
    AdEvent<Reward>& OnAdRewarded;
    AdEvent<>& OnAdClosed;
    AdEvent<>& OnAdLeavingApplication;

    // Ignored while a video is loading, loaded or showing.
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const;
    void Show();

    const AdRequest& LastRequest() const { return lastRequest_; }
    const std::string& LastUnitId() const { return lastUnit_; }
    // Forgets every listener and video (tests).
    void ResetForTesting();

private:
    RewardBasedVideoAd();
    AdRequest lastRequest_;
    std::string lastUnit_;
};

}  // namespace sdk::ads
