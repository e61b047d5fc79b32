/*
 * Wraps the mobile ads SDK: it holds at most one banner and one interstitial, chooses their unit
 * ids and request settings, and turns SDK events into calls on GoogleMobileAdsClient. Handlers log
 * on the thread that raised the event; where more is needed, postMain queues work that finds the
 * manager through the shared Life object and drops out if it is gone. Interstitial work also
 * checks that its event belongs to the interstitial now held. A failed or closed interstitial is
 * released before the client is told, which leaves room for the next load.
 */
#include "app/services/ads/GoogleMobileAdsManager.h"

#include "app/core/BuildConfig.h"
#include "app/core/GameManager.h"
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"

namespace Tamsel::Helper::Ads {
namespace {
using Remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables;
using sdk::ads::AdFailedToLoadEventArgs;
using sdk::ads::EventArgs;
}  // namespace

// The main-thread handle of the adapter; read only on the main thread, in posted work.
struct GoogleMobileAdsManager::Life : std::enable_shared_from_this<Life> {
    // Null until awake, and left in place by onDestroy. postMain reads it on the thread of the
    // event, so an event after onDestroy is still posted and is dropped there.
    engine::MainThreadContext* context = nullptr;
    // Set in awake and cleared in onDestroy; posted work reads it to learn whether the manager
    // still exists.
    engine::Ref<GoogleMobileAdsManager> self;
};

// Life is shared: the manager, each subscribed handler and each piece of posted work hold it, so
// it outlives the manager for as long as an event may still need it.
GoogleMobileAdsManager::GoogleMobileAdsManager() : life_(std::make_shared<Life>()) {}
// Defaulted here, where the ad classes are complete types, which deleting them through the
// unique_ptr members requires.
GoogleMobileAdsManager::~GoogleMobileAdsManager() = default;

// Runs work on the main thread with the live manager as its argument. Events that arrive before
// awake has set the context are dropped.
template <class F>
void GoogleMobileAdsManager::postMain(const Life& life, F work) {
    if (!life.context) return;
    // The lambda takes its own share of Life because the handler that called, and its share, may
    // be gone by the time the work runs. The manager is looked up inside the posted work, not
    // here, since it can be destroyed in between.
    life.context->post([keep = life.shared_from_this(), work = std::move(work)]() mutable {
        auto* self = keep->self.get();
        if (!self) {
            engine::Log::info("GoogleMobileAdsManager event after the manager was gone: dropped");
            return;
        }
        work(*self);
    });
}

void GoogleMobileAdsManager::awake() {
    world().dontDestroyOnLoad(&gameObject());
    life_->self = this;
    mainContext = &world().mainThread();
    life_->context = mainContext;
}

void GoogleMobileAdsManager::start() {
    sdk::ads::MobileAds::Initialize(Tamsel::Quillo14::BuildConfig::current().adApplicationId);
}

// Each ad gets its Destroy call before its wrapper is released. Clearing self makes work that is
// still queued end with a log line instead of reaching a destroyed manager.
void GoogleMobileAdsManager::onDestroy() {
    engine::Log::info("GoogleMobileAdsManager OnDestroy");
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    destroyInterstitial();
    life_->self = nullptr;
}

GoogleMobileAdsClient* GoogleMobileAdsManager::client() const {
    auto* obj = world().find("GoogleMobileAdsClient");
    return obj ? obj->getComponent<GoogleMobileAdsClient>() : nullptr;
}

bool GoogleMobileAdsManager::isJP() {
    return Tamsel::Quillo14::GameManager::isJA();
}
bool GoogleMobileAdsManager::useAdmobSampleBannerUnit() {
    auto* r = Remote::Instance();
    return r ? r->Banner_useTestId() : Remote::DEFAULT_Banner_useTestId;
}
bool GoogleMobileAdsManager::useAdmobSampleInterstitialUnit() {
    auto* r = Remote::Instance();
    return r ? r->Interstitial_useTestId() : Remote::DEFAULT_Interstitial_useTestId;
}
bool GoogleMobileAdsManager::useBannerAddaptive() {
    auto* r = Remote::Instance();
    return r ? r->Banner_adaptive() : Remote::DEFAULT_Banner_adaptive;
}

// Shared by banner and interstitial, so the child-directed tag, the G rating and the "npa" extra,
// which asks for non-personalized ads, apply to both. The two differ only in their list of test
// devices, which may be empty.
sdk::ads::AdRequest GoogleMobileAdsManager::BuildRequest(const std::vector<std::string>& devices) {
    sdk::ads::AdRequest::Builder b;
    for (const auto& d : devices) b.AddTestDevice(d);
    b.TagForChildDirectedTreatment(true).SetMaxAdContentRating("G").AddExtra("npa", "1");
    return b.Build();
}

void GoogleMobileAdsManager::RequestBanner() {
    // bannerView stays set until onDestroy, so one banner serves the manager's whole life and
    // further requests change nothing.
    if (bannerView) {
        engine::Log::info("GoogleMobileAdsManager banner already requested");
        return;
    }
    const auto& config = Tamsel::Quillo14::BuildConfig::current();
    // The test switch wins over the language: with it on, the sample unit is used for Japanese and
    // other players alike.
    std::string unit = useAdmobSampleBannerUnit() ? kSampleBannerUnit
                       : isJP()                   ? config.bannerUnitIdJapanese
                                                  : config.bannerUnitIdOther;
    engine::Log::info("Use Banner UnitId:{}", unit);
    const engine::Rect safe = engine::Device::safeArea();
    // The safe area's width is preferred, with the whole screen as fallback when it reports none.
    // The SDK takes density-independent units, so 1080 pixels at a device scale of 3 become 360; a
    // fraction is cut off, as in 1080 / 2.625 = 411.
    const float width =
        safe.width > 0 ? safe.width : static_cast<float>(engine::Device::screenWidth());
    auto adaptive = sdk::ads::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(
        static_cast<int>(width / sdk::ads::MobileAds::GetDeviceScale()));
    auto size = useBannerAddaptive() ? adaptive : sdk::ads::AdSize::SmartBanner();
    bannerView = std::make_unique<sdk::ads::BannerView>(unit, size, sdk::ads::AdPosition::Bottom);
    // The handlers are attached before LoadAd so that no event of this load is missed. Each
    // captures a share of Life and not this, because the SDK may raise an event while the manager
    // is being destroyed.
    bannerView->OnAdLoaded +=
        [life = life_](void* s, const EventArgs& a) { BannerHandleOnAdLoaded(*life, s, a); };
    bannerView->OnAdFailedToLoad += [life = life_](void* s, const AdFailedToLoadEventArgs& a) {
        BannerHandleOnAdFailedToLoad(*life, s, a);
    };
    bannerView->OnAdOpening +=
        [life = life_](void* s, const EventArgs& a) { BannerHandleOnAdOpened(*life, s, a); };
    bannerView->OnAdClosed +=
        [life = life_](void* s, const EventArgs& a) { BannerHandleOnAdClosed(*life, s, a); };
    bannerView->OnAdLeavingApplication += [life = life_](void* s, const EventArgs& a) {
        BannerHandleOnAdLeavingApplication(*life, s, a);
    };
    bannerView->LoadAd(BuildRequest(config.bannerTestDevices));
}

void GoogleMobileAdsManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void GoogleMobileAdsManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void GoogleMobileAdsManager::LoadInterstitial() {
    // An interstitial is held from the start of its load until it fails, closes or the manager
    // goes, so a call during loading, waiting or showing is skipped and cannot replace an ad in
    // use.
    if (interstitial) {
        engine::Log::info("広告のロードをスキップ");
        return;
    }
    const auto& config = Tamsel::Quillo14::BuildConfig::current();
    std::string unit = useAdmobSampleInterstitialUnit() ? kSampleInterstitialUnit
                       : isJP()                         ? config.interstitialUnitIdJapanese
                                                        : config.interstitialUnitIdOther;
    engine::Log::info("Use Interstitial UnitId:{}", unit);
    // Each load gets a new object. Its address is what currentInterstitial later compares with the
    // sender of an event.
    interstitial = std::make_unique<sdk::ads::InterstitialAd>(unit);
    interstitial->OnAdLoaded +=
        [life = life_](void* s, const EventArgs& a) { InterstitialHandleOnAdLoaded(*life, s, a); };
    interstitial->OnAdFailedToLoad += [life = life_](void* s, const AdFailedToLoadEventArgs& a) {
        InterstitialHandleOnAdFailedToLoad(*life, s, a);
    };
    interstitial->OnAdOpening +=
        [life = life_](void* s, const EventArgs& a) { InterstitialHandleOnAdOpening(*life, s, a); };
    interstitial->OnAdClosed +=
        [life = life_](void* s, const EventArgs& a) { InterstitialHandleOnAdClosed(*life, s, a); };
    interstitial->OnAdLeavingApplication += [life = life_](void* s, const EventArgs& a) {
        InterstitialHandleOnAdLeavingApplication(*life, s, a);
    };
    interstitial->LoadAd(BuildRequest(config.interstitialTestDevices));
    engine::Log::info("GoogleMobileAdsManager Load Interstitial: {}", unit);
}

// False both when none is held and while the held one is still loading.
bool GoogleMobileAdsManager::IsReadyInterstitial() const {
    return interstitial && interstitial->IsLoaded();
}

// Returning false raises no event, so a caller that waits for the closed report needs another way
// to go on; the client uses its time-out.
bool GoogleMobileAdsManager::ShowInterstitial() {
    if (!IsReadyInterstitial()) {
        engine::Log::info("GoogleMobileAdsManager 広告の準備ができていないので終了");
        return false;
    }
    engine::Log::info("GoogleMobileAdsManager 広告を表示");
    interstitial->Show();
    return true;
}

// Does nothing when no interstitial is held, so it can be called whatever state the load is in.
void GoogleMobileAdsManager::destroyInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

// Tells whether a queued event still concerns the ad in use. If one ad is released and another
// created before the event's work runs, the addresses differ and the event is dropped. The sender
// is compared and never dereferenced, since its object may already be deleted; the null test keeps
// a null sender from matching when nothing is held.
bool GoogleMobileAdsManager::currentInterstitial(void* sender) const {
    if (interstitial && interstitial.get() == sender) return true;
    engine::Log::warn("GoogleMobileAdsManager event of an interstitial no longer held: dropped");
    return false;
}

// ---- events: the log line on the SDK's thread, the rest on the main thread. The handlers
// capture no adapter pointer of their own: posted work finds the adapter through life_.

void GoogleMobileAdsManager::BannerHandleOnAdLoaded(const Life& life, void*, const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager BannerHandleAdLoaded event received");
    postMain(life, [](GoogleMobileAdsManager& m) {
        if (!m.bannerView) return;
        const float height = m.bannerView->GetHeightInPixels();
        // The room only grows: with 100 pixels reserved, a banner of 150 raises it and sets the
        // flag that makes screen fitting apply it again, while one of 90 changes nothing.
        if (auto* c = m.client(); c && height > c->bannerHeightInPixels) {
            c->bannerHeightInPixels = height;
            c->isChangeBannerHeightInPixels = true;
        }
    });
}

void GoogleMobileAdsManager::BannerHandleOnAdFailedToLoad(const Life&, void*,
                                                          const AdFailedToLoadEventArgs& a) {
    engine::Log::info(
        "GoogleMobileAdsManager BannerHandleFailedToReceiveAd event received with message: {}",
        a.Message);
}

void GoogleMobileAdsManager::BannerHandleOnAdOpened(const Life&, void*, const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager BannerHandleAdOpened event received");
}

void GoogleMobileAdsManager::BannerHandleOnAdClosed(const Life&, void*, const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager BannerHandleAdClosed event received");
}

void GoogleMobileAdsManager::BannerHandleOnAdLeavingApplication(const Life&, void*,
                                                                const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager BannerHandleAdLeavingApplication event received");
}

void GoogleMobileAdsManager::InterstitialHandleOnAdLoaded(const Life& life, void* sender,
                                                          const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdLoaded event received");
    // The sender travels as a bare address, which does not keep the ad alive; currentInterstitial
    // has to accept it before anything else happens.
    postMain(life, [sender](GoogleMobileAdsManager& m) {
        if (!m.currentInterstitial(sender)) return;
        if (auto* c = m.client()) c->AdmobInterstitialOnAdLoaded();
    });
}

void GoogleMobileAdsManager::InterstitialHandleOnAdFailedToLoad(const Life& life, void* sender,
                                                                const AdFailedToLoadEventArgs& a) {
    // The message is read here, while the event arguments are certain to exist. They are passed by
    // reference, so the posted work takes the sender alone.
    engine::Log::info(
        "GoogleMobileAdsManager InterstitialHandleOnAdFailedToLoad event received with message: {}",
        a.Message);
    postMain(life, [sender](GoogleMobileAdsManager& m) {
        if (!m.currentInterstitial(sender)) return;
        // Released before the client is told, because its retry calls LoadInterstitial, which
        // skips the load while an interstitial is still held.
        m.destroyInterstitial();
        if (auto* c = m.client()) c->AdmobInterstitialOnAdFailedToLoad();
    });
}

void GoogleMobileAdsManager::InterstitialHandleOnAdOpening(const Life& life, void* sender,
                                                           const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdOpening event received");
    postMain(life, [sender](GoogleMobileAdsManager& m) {
        if (!m.currentInterstitial(sender)) return;
        // This report sets isOpenAdmob in the client; it has to arrive before the client's
        // time-out, or the pause ends as if no ad had opened.
        if (auto* c = m.client()) c->AdmobInterstitialOnAdOpening();
    });
}

void GoogleMobileAdsManager::InterstitialHandleOnAdClosed(const Life& life, void* sender,
                                                          const EventArgs&) {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdClosed event received");
    postMain(life, [sender](GoogleMobileAdsManager& m) {
        if (!m.currentInterstitial(sender)) return;
        // A shown interstitial is not used again. Releasing it here makes IsReadyInterstitial
        // false until the load that the client now schedules has finished.
        m.destroyInterstitial();
        if (auto* c = m.client()) c->AdmobInterstitialOnAdClosed();
    });
}

void GoogleMobileAdsManager::InterstitialHandleOnAdLeavingApplication(const Life&, void*,
                                                                      const EventArgs&) {
    engine::Log::info(
        "GoogleMobileAdsManager InterstitialHandleOnAdLeavingApplication event received");
}

}  // namespace Tamsel::Helper::Ads
