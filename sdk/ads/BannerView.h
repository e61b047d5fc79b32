#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"

namespace sdk::ads {

// A banner of one ad unit. Created, loaded, shown, hidden and destroyed on the main thread; a
// loaded banner shows itself unless hidden. Its events come from the SDK's event thread.
class BannerView {
    struct State;
    std::shared_ptr<State> state_;  // first: the events below live in it

public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<>& OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<>& OnAdClosed;
    AdEvent<>& OnAdLeavingApplication;

    // A new load replaces the creative shown so far when it fills.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the view; no event is raised afterwards.
    void Destroy();

    // Of the loaded banner (0 before one has loaded).
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // The request of the last load (tests and the log).
    const AdRequest& LastRequest() const { return lastRequest_; }

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest lastRequest_;
};

}  // namespace sdk::ads
