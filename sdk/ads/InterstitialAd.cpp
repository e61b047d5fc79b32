/*
 * Loads one full-screen creative, holds it until Show and follows it until it is closed. LoadAd
 * stores the fill in the shared State, Show passes it to the view layer, and the layer's close
 * callback leads to the closed event. State outlives the InterstitialAd for as long as a pending
 * callback holds it, and the destroyed flag stops those callbacks from raising events. Views and
 * the creative are handled on the main thread, while events are raised from SDK threads.
 */
#include "sdk/ads/InterstitialAd.h"

#include <atomic>
#include <optional>

#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SdkCore.h"

namespace sdk::ads {

struct InterstitialAd::State {
    void* owner = nullptr;  // identity only
    AdEvent<> loaded, opening, closed, leaving;
    AdEvent<AdFailedToLoadEventArgs> failed;
    std::atomic<bool> destroyed{false};
    // Main thread only.
    bool loading = false;
    bool shown = false;
    std::optional<AdCreative> creative;
    int viewId = 0;
};

InterstitialAd::InterstitialAd(std::string unitId)
    : state_(std::make_shared<State>()),
      OnAdLoaded(state_->loaded),
      OnAdFailedToLoad(state_->failed),
      OnAdOpening(state_->opening),
      OnAdClosed(state_->closed),
      OnAdLeavingApplication(state_->leaving),
      unitId_(std::move(unitId)) {
    state_->owner = this;
}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    auto st = state_;
    // A load is ignored while another is running and once a creative has arrived. The creative is
    // kept after showing, so another ad needs a new object.
    if (st->destroyed || st->loading || st->shown || st->creative) return;
    lastRequest_ = request;
    st->loading = true;
    auto core = MobileAds::Core();
    std::weak_ptr<SdkCore> weak = core;
    const ScreenInfo s = MobileAds::Screen();
    const float scale = MobileAds::GetDeviceScale();
    // The whole screen in dp, rounded down: 1080 px at scale 2.75 gives 392.
    AdSize full{static_cast<int>(s.width / scale), static_cast<int>(s.height / scale), true};
    SdkCore::load(
        core, unitId_, AdFormat::Interstitial, full, request,
        [st, weak](AdCreative creative) {
            auto c = weak.lock();
            if (!c || st->destroyed) return;
            st->loading = false;
            st->creative = std::move(creative);
            c->postEvent([st] {
                if (!st->destroyed) st->loaded.Raise(st->owner, {});
            });
        },
        [st](const std::string& message) {
            // The loading flag is the main thread's; a failed ad is destroyed by its owner.
            if (!st->destroyed) st->failed.Raise(st->owner, {message});
        });
}

bool InterstitialAd::IsLoaded() const {
    return !state_->destroyed && state_->creative && !state_->shown;
}

void InterstitialAd::Show() {
    auto st = state_;
    if (!IsLoaded()) return;
    auto core = MobileAds::Core();
    auto* layer = core ? core->layer() : nullptr;
    if (!layer) return;
    std::weak_ptr<SdkCore> weak = core;
    // The callback runs on the main thread when the ad is closed by its button. Clearing viewId
    // tells Destroy that no view is left to remove.
    int id = layer->present(*st->creative, [st, weak] {
        st->viewId = 0;
        if (auto c = weak.lock())
            c->postEvent([st] {
                if (!st->destroyed) st->closed.Raise(st->owner, {});
            });
    });
    // Nothing has changed at this point, so the ad still counts as loaded and Show can be tried
    // again.
    if (!id) return;  // another full-screen ad is up
    st->viewId = id;
    st->shown = true;
    // Posted only after the layer has accepted the ad, so a refused Show raises no opening event.
    core->postEvent([st] {
        if (!st->destroyed) st->opening.Raise(st->owner, {});
    });
}

void InterstitialAd::Destroy() {
    // Later calls, including the destructor's, stop here.
    if (state_->destroyed.exchange(true)) return;
    for (auto* e : {&state_->loaded, &state_->opening, &state_->closed, &state_->leaving})
        e->Clear();
    state_->failed.Clear();
    // Removing the view directly skips the layer's close callback, so no closed event is posted
    // for an ad destroyed while on screen.
    if (state_->viewId)
        if (auto c = MobileAds::Core())
            if (auto* layer = c->layer()) layer->remove(state_->viewId);
    state_->viewId = 0;
}

}  // namespace sdk::ads
