#include "sdk/ads/RewardBasedVideoAd.h"

#include <optional>

#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SdkCore.h"

namespace sdk::ads {

struct RewardBasedVideoAd::State {
    void* owner = nullptr;
    AdEvent<> loaded, opening, started, closed, leaving;
    AdEvent<AdFailedToLoadEventArgs> failed;
    AdEvent<Reward> rewarded;
    // Main thread only.
    bool busy = false;  // loading, loaded or showing
    std::optional<AdCreative> creative;
    int generation = 0;
};

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

RewardBasedVideoAd::RewardBasedVideoAd()
    : state_(std::make_shared<State>()),
      OnAdLoaded(state_->loaded),
      OnAdFailedToLoad(state_->failed),
      OnAdOpening(state_->opening),
      OnAdStarted(state_->started),
      OnAdRewarded(state_->rewarded),
      OnAdClosed(state_->closed),
      OnAdLeavingApplication(state_->leaving) {
    state_->owner = this;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    auto st = state_;
    if (st->busy) return;
    st->busy = true;
    lastRequest_ = request;
    lastUnit_ = unitId;
    auto core = MobileAds::Core();
    std::weak_ptr<SdkCore> weak = core;
    int generation = st->generation;
    const ScreenInfo s = MobileAds::Screen();
    const float scale = MobileAds::GetDeviceScale();
    AdSize full{static_cast<int>(s.width / scale), static_cast<int>(s.height / scale), true};
    SdkCore::load(
        core, unitId, AdFormat::Rewarded, full, request,
        [st, weak, generation](AdCreative creative) {
            auto c = weak.lock();
            if (!c || generation != st->generation) return;
            st->creative = std::move(creative);
            c->postEvent([st] { st->loaded.Raise(st->owner, {}); });
        },
        [st, weak, generation](const std::string& message) {
            if (auto c = weak.lock())
                c->postMain([st, generation] {
                    if (generation == st->generation) st->busy = false;
                });
            st->failed.Raise(st->owner, {message});
        });
}

bool RewardBasedVideoAd::IsLoaded() const {
    return state_->creative.has_value();
}

void RewardBasedVideoAd::Show() {
    auto st = state_;
    if (!st->creative) return;
    auto core = MobileAds::Core();
    auto* layer = core ? core->layer() : nullptr;
    if (!layer) return;
    std::weak_ptr<SdkCore> weak = core;
    int generation = st->generation;
    int id = layer->present(*st->creative, [st, weak, generation] {
        if (generation == st->generation) st->busy = false;
        if (auto c = weak.lock())
            c->postEvent([st] {
                // The close button shows only once the video has played: it earns the reward.
                st->rewarded.Raise(st->owner, {"coins", 10});
                st->closed.Raise(st->owner, {});
            });
    });
    if (!id) return;
    st->creative.reset();
    core->postEvent([st] {
        st->opening.Raise(st->owner, {});
        st->started.Raise(st->owner, {});
    });
}

void RewardBasedVideoAd::ResetForTesting() {
    auto st = state_;
    for (auto* e : {&st->loaded, &st->opening, &st->started, &st->closed, &st->leaving}) e->Clear();
    st->failed.Clear();
    st->rewarded.Clear();
    st->busy = false;
    st->creative.reset();
    ++st->generation;
}

}  // namespace sdk::ads
