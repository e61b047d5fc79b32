/*
 * Bridges the SDK's shared rewarded-video object to one component. awake publishes the main-thread
 * context and the component in a Life handle, then attaches handlers that hold the handle and
 * never the component itself. An event writes its log line where it is raised; those with an
 * effect go through postMain, which runs their work on the main thread if the component still
 * exists. Failure handling walks a table of growing delays and hands each one to Request, which
 * ignores it.
 */
#include "app/services/ads/RewardVideoAdManager.h"

#include <atomic>

#include "app/core/BuildConfig.h"
#include "app/core/GameManager.h"
#include "app/services/ads/GoogleMobileAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/RewardBasedVideoAd.h"

namespace Tamsel::Helper::Ads {

// Shared by the component and each attached handler, so it stays valid when the component goes
// first. It must be owned by a shared_ptr, as the constructor arranges: postMain receives a plain
// reference and gets its owning pointer from shared_from_this, which throws for an object without
// such an owner.
struct RewardVideoAdManager::Life : std::enable_shared_from_this<Life> {
    // Atomic because events read it off the main thread while awake and onDestroy write it.
    std::atomic<engine::MainThreadContext*> context{nullptr};  // null once the component is gone
    engine::Ref<RewardVideoAdManager> self;                    // main thread only
    bool attached = false;                                     // main thread only
};

RewardVideoAdManager::RewardVideoAdManager() : life_(std::make_shared<Life>()) {}
RewardVideoAdManager::~RewardVideoAdManager() = default;

template <class F>
void RewardVideoAdManager::postMain(const Life& life, F work) {
    // Loaded once into a local, so that the null test and the post use the same value; a second
    // load could read null if onDestroy ran in between.
    auto* context = life.context.load();
    if (!context) return;
    // The task owns the handle, so it may still run after the component is destroyed. The
    // component is looked up inside the task, not here, because self may be read on the main
    // thread only.
    context->post([keep = life.shared_from_this(), work = std::move(work)]() mutable {
        if (auto* self = keep->self.get()) work(*self);
    });
}

void RewardVideoAdManager::awake() {
    world().dontDestroyOnLoad(&gameObject());
    mainContext = &world().mainThread();
    // The handle is filled before the handlers are attached, so even an event raised straight
    // after attaching finds a context to post to.
    life_->context = mainContext;
    life_->self = this;
    RegistRewardBasedVideoAdHandler();
}

// The handlers stay attached to the SDK's object. Clearing self turns work already queued into a
// no-op, and clearing context stops later events from posting; what remains of them is the log
// line.
void RewardVideoAdManager::onDestroy() {
    life_->self = nullptr;
    life_->context = nullptr;
}

bool RewardVideoAdManager::isJP() {
    return Tamsel::Quillo14::GameManager::isJA();
}

void RewardVideoAdManager::Request(float /*waitTime*/) {
    // Rewarded video is not requested in this app.
}

// IsRequesting is set before the wait, so it covers the delay as well as the load. The loaded and
// failed handlers are what clear it.
engine::Routine RewardVideoAdManager::_Request(float waitTime) {
    IsRequesting = true;
    co_await engine::WaitForSecondsRealtime(waitTime);
    LoadAdmobReward();
}

void RewardVideoAdManager::Show() {
    ShowAdmobReward();
}

void RewardVideoAdManager::ShowAdmobReward() {
    auto& video = sdk::ads::RewardBasedVideoAd::Instance();
    // With no video loaded this returns silently: the caller gets no result and neither callback
    // is run from here.
    if (video.IsLoaded()) video.Show();
}

void RewardVideoAdManager::LoadAdmobReward() {
    sdk::ads::RewardBasedVideoAd::Instance().LoadAd(
        GoogleMobileAdsManager::BuildRequest(
            Tamsel::Quillo14::BuildConfig::current().interstitialTestDevices),
        kUnitId);
}

void RewardVideoAdManager::RegistRewardBasedVideoAdHandler() {
    // The shared object outlives this component: its handlers hold only the life handle.
    if (life_->attached) return;
    // Guards against a second call, which would add every handler again and run the reward
    // callback twice for one reward.
    life_->attached = true;
    auto& v = sdk::ads::RewardBasedVideoAd::Instance();
    std::shared_ptr<Life> life = life_;
    v.OnAdLoaded += [life](void* s, const sdk::ads::EventArgs& a) {
        HandleAdmobRewardBasedVideoLoaded(*life, s, a);
    };
    v.OnAdFailedToLoad += [life](void* s, const sdk::ads::AdFailedToLoadEventArgs& a) {
        HandleAdmobRewardBasedVideoFailedToLoad(*life, s, a);
    };
    v.OnAdOpening += [life](void* s, const sdk::ads::EventArgs& a) {
        HandleAdmobRewardBasedVideoOpened(*life, s, a);
    };
    v.OnAdStarted += [life](void* s, const sdk::ads::EventArgs& a) {
        HandleAdmobRewardBasedVideoStarted(*life, s, a);
    };
    v.OnAdRewarded += [life](void* s, const sdk::ads::Reward& a) {
        HandleAdmobRewardBasedVideoRewarded(*life, s, a);
    };
    v.OnAdClosed += [life](void* s, const sdk::ads::EventArgs& a) {
        HandleAdmobRewardBasedVideoClosed(*life, s, a);
    };
    v.OnAdLeavingApplication += [life](void* s, const sdk::ads::EventArgs& a) {
        HandleAdmobRewardBasedVideoLeftApplication(*life, s, a);
    };
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoLoaded(const Life& life, void*,
                                                             const sdk::ads::EventArgs&) {
    engine::Log::info("★HandleRewardBasedVideoLoaded event received");
    postMain(life, [](RewardVideoAdManager& m) { m.IsRequesting = false; });
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoFailedToLoad(
    const Life& life, void*, const sdk::ads::AdFailedToLoadEventArgs& a) {
    engine::Log::info("★HandleRewardBasedVideoFailedToLoad event received with message: {}",
                      a.Message);
    postMain(life, [](RewardVideoAdManager& m) {
        m.IsRequesting = false;
        // The index is pulled back to the last entry before it is used and raised after, so it may
        // rest at 5 between failures. Successive failures pick 1, 5, 20, 40, 60 and then 60 again:
        // index 5 is not below the size 5, becomes 4, and ends at 5 once more.
        const int32_t last = static_cast<int32_t>(m.delayedCallTimeTable.size());
        if (m.delayedCallTimeTableIndex >= last) m.delayedCallTimeTableIndex = last - 1;
        m.Request(m.delayedCallTimeTable[static_cast<size_t>(m.delayedCallTimeTableIndex)]);
        ++m.delayedCallTimeTableIndex;
    });
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoOpened(const Life&, void*,
                                                             const sdk::ads::EventArgs&) {
    engine::Log::info("★HandleRewardBasedVideoOpened event received");
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoStarted(const Life&, void*,
                                                              const sdk::ads::EventArgs&) {
    engine::Log::info("★HandleRewardBasedVideoStarted event received");
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoRewarded(const Life& life, void*,
                                                               const sdk::ads::Reward& a) {
    engine::Log::info("★HandleRewardBasedVideoRewarded event received for {} {}", a.Amount, a.Type);
    // Amount and type go no further than the log, since the callback takes no arguments. It is
    // tested when the task runs, so one assigned after the event but before the task is still
    // called.
    postMain(life, [](RewardVideoAdManager& m) {
        if (m.OnRewardExecuted) m.OnRewardExecuted();
    });
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoClosed(const Life& life, void*,
                                                             const sdk::ads::EventArgs&) {
    engine::Log::info("★HandleRewardBasedVideoClosed event received");
    // Runs on each close, whether or not a reward came before it; nothing here links the two
    // events.
    postMain(life, [](RewardVideoAdManager& m) {
        if (m.OnRewardClosed) m.OnRewardClosed();
    });
}

void RewardVideoAdManager::HandleAdmobRewardBasedVideoLeftApplication(const Life&, void*,
                                                                      const sdk::ads::EventArgs&) {
    engine::Log::info("★HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace Tamsel::Helper::Ads
