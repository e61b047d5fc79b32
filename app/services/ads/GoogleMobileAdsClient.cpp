/*
 * Decides when interstitials run and carries the game across them, and passes banner calls on to
 * the manager object it creates. A show mutes the music and ends either with the closed report or
 * with a time-out that finds no ad opened; both lead to EndAd, which restores the music and
 * invokes CallBackAction. Loading runs beside this: the first load follows start, and a failure or
 * a close schedules the next. isOpenAdmob links the two, set when an ad opens and cleared when a
 * load begins.
 */
#include "app/services/ads/GoogleMobileAdsClient.h"

#include <fmt/format.h>
#include <climits>

#include "app/core/GameManager.h"
#include "app/services/ads/GoogleMobileAdsManager.h"
#include "app/services/device/PlatformUtility.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"

namespace Tamsel::Helper::Ads {
namespace {
using Remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables;
// Beyond these a remote value is taken for a mistake: the default applies.
constexpr int64_t kMaxStartCount = 1'000'000;
// This is 86400 seconds, small enough for the later cast to float to be exact.
constexpr int64_t kMaxRetryIntervalSeconds = 24 * 60 * 60;
}  // namespace

void GoogleMobileAdsClient::awake() {
    world().dontDestroyOnLoad(&gameObject());
    const bool tablet = IsTablet();
    const float scale = ScreenScale();
    // At scale 2 a phone gets 100 pixels of banner and a margin of 20, a tablet 180 and 30. The
    // height is a first estimate, which the manager raises if the loaded banner is taller.
    bannerHeightInPixels = scale * (tablet ? 90.f : 50.f);
    bannerMarginPixels = scale * (tablet ? 15.f : 10.f);
    const engine::Rect safe = engine::Device::safeArea();
    if (safe.y > 0) safeAreaOffsetPixels = safe.y;
    engine::Log::info(
        "■ Display Info\nScreensize: {},{}\nSafeArea: (x:{:.2f}, y:{:.2f}, width:{:.2f}, "
        "height:{:.2f})\nScreenScale: {}\nDefaultBannerHeightInPixels: {}\nbannerMarginPixels: "
        "{}\nsafeAreaOffsetPixels: {}\n",
        engine::Device::screenWidth(), engine::Device::screenHeight(), safe.x, safe.y, safe.width,
        safe.height, scale, bannerHeightInPixels, bannerMarginPixels, safeAreaOffsetPixels);
}

void GoogleMobileAdsClient::start() {
    // An existing manager object means the set-up was done before, so neither a second manager nor
    // a second chain of loads is started.
    if (world().find("GoogleMobileAdsManager")) return;
    world().instantiate("GoogleMobileAdsManager", engine::Vec3{0, 0, 0}, "GoogleMobileAdsManager");
    startRoutine(loadInterstitialAd(1));
}

// Looked up by name at each call instead of being kept, so no pointer can outlive the manager.
// Callers must handle null.
GoogleMobileAdsManager* GoogleMobileAdsClient::manager() const {
    auto* obj = world().find("GoogleMobileAdsManager");
    return obj ? obj->getComponent<GoogleMobileAdsManager>() : nullptr;
}

void GoogleMobileAdsClient::RequestBanner() {
    if (auto* m = manager()) m->RequestBanner();
}
void GoogleMobileAdsClient::ShowBanner() {
    if (auto* m = manager()) m->ShowBanner();
}
void GoogleMobileAdsClient::HideBanner() {
    if (auto* m = manager()) m->HideBanner();
}

bool GoogleMobileAdsClient::isReadyInterstitial() {
    if (!interstitialOn()) return false;
    auto& prefs = engine::PrefsStore::shared();
    int stored = prefs.getInt(prefKeyHowManyCallInterstitial, 0);
    // A damaged or exhausted counter stays where it is rather than wrapping round.
    int n = stored < 0 ? 1 : (stored == INT_MAX ? INT_MAX : stored + 1);
    // Counted and saved before the checks below, so a call that ends in false still moves the
    // counter on. With a start count of 5 and nothing stored, the first four calls return false;
    // the fifth stores 5 and then depends on whether an ad is loaded. While interstitials are
    // switched off, nothing is counted.
    prefs.setInt(prefKeyHowManyCallInterstitial, n);
    prefs.save();
    engine::Log::info("GoogleMobileAdsClient howManyCallInterstitial:{}", n);
    if (n < interstitialStartCount()) return false;
    auto* m = manager();
    return m && m->IsReadyInterstitial();
}

void GoogleMobileAdsClient::callInterstitialAd(float delay) {
    startRoutine(_callInterstitialAd(delay));
}

engine::Routine GoogleMobileAdsClient::_callInterstitialAd(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    // The time-out starts before the show because ShowInterstitial may find nothing loaded and
    // then no event follows. In that case the time-out is what brings back the music and the
    // caller.
    startRoutine(WaitTimeOut(kShowTimeOut));
    engine::Log::info("GoogleMobileAdsClient 広告を呼び出し");
    OnInterstitialStart();
    if (auto* m = manager()) m->ShowInterstitial();
}

engine::Routine GoogleMobileAdsClient::WaitTimeOut(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    // The flag stays set after an ad closes, until the next load begins, so a time-out that falls
    // due in between does not end the pause a second time.
    if (!isOpenAdmob) {
        engine::Log::info("GoogleMobileAdsClient WaitTimeOut");
        EndAd();
    }
}

void GoogleMobileAdsClient::EndAd() {
    engine::Log::info("GoogleMobileAdsClient EndAd");
    startRoutine(_EndAd());
}

engine::Routine GoogleMobileAdsClient::_EndAd() {
    co_await engine::WaitForSecondsRealtime(kEndDelay);
    // The music comes back before the continuation runs, so the continuation finds the pause
    // already over.
    OnInterstitialEnd();
    if (CallBackAction) CallBackAction();
}

void GoogleMobileAdsClient::OnInterstitialStart() {
    if (auto* gm = Tamsel::Quillo14::GameManager::Instance()) gm->muteBGM();
}

void GoogleMobileAdsClient::OnInterstitialEnd() {
    if (auto* gm = Tamsel::Quillo14::GameManager::Instance()) gm->unmuteBGM();
}

engine::Routine GoogleMobileAdsClient::loadInterstitialAd(float waitTime) {
    co_await engine::WaitForSecondsRealtime(waitTime);
    // Cleared before loading so that the time-out of the next show does not mistake an earlier ad
    // for an open one.
    isOpenAdmob = false;
    if (auto* m = manager())
        m->LoadInterstitial();
    else
        engine::Log::info("GoogleMobileAdsClient 広告マネージャーがいないのでスキップ");
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdLoaded() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdLoaded");
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdOpening() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdOpening");
    isOpenAdmob = true;
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdFailedToLoad() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdFailedToLoad");
    const int32_t last = static_cast<int32_t>(delayedCallTimeTable.size());
    // The index is pulled back to the last entry before it is used, as the increment below can
    // take it to 5. Repeated failures therefore wait 1, 5, 20, 40 and 60 seconds, and 60 from then
    // on.
    if (delayedCallTimeTableIndex >= last) delayedCallTimeTableIndex = last - 1;
    float wait = delayedCallTimeTable[static_cast<size_t>(delayedCallTimeTableIndex)];
    engine::Log::info("GoogleMobileAdsClient {}秒後に再読み込み", wait);
    startRoutine(loadInterstitialAd(wait));
    ++delayedCallTimeTableIndex;
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdClosed() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdClosed");
    // Ending the pause does not wait for the next load: both run as separate routines, and the
    // retry interval delays the load alone.
    EndAd();
    const int64_t interval = interstitialRetryInterval();
    engine::Log::info("{}秒後に読み込み", interval);
    startRoutine(loadInterstitialAd(static_cast<float>(interval)));
}

bool GoogleMobileAdsClient::IsTablet() {
    return PlatformUtility::IsTablet();
}
float GoogleMobileAdsClient::ScreenScale() {
    return PlatformUtility::ScreenScale();
}

bool GoogleMobileAdsClient::interstitialOn() {
    auto* r = Remote::Instance();
    return r ? r->Interstitial_on() : Remote::DEFAULT_Interstitial_on;
}

// Values from 0 to 1000000 pass unchanged; -1 or 1000001 is logged and replaced by the default.
// Without a remote config instance the default goes through the same check.
int64_t GoogleMobileAdsClient::interstitialStartCount() {
    auto* r = Remote::Instance();
    int64_t v = r ? r->Interstitial_startCount() : Remote::DEFAULT_Interstitial_startCount;
    if (v < 0 || v > kMaxStartCount) {
        engine::Log::warn("GoogleMobileAdsClient Interstitial_startCount {} unusable: default", v);
        return Remote::DEFAULT_Interstitial_startCount;
    }
    return v;
}

// Works like interstitialStartCount with its own upper bound: 86400 is accepted, 86401 gives the
// default. Zero is valid and means no extra wait before the next load.
int64_t GoogleMobileAdsClient::interstitialRetryInterval() {
    auto* r = Remote::Instance();
    int64_t v = r ? r->Interstitial_retryInterval() : Remote::DEFAULT_Interstitial_retryInterval;
    if (v < 0 || v > kMaxRetryIntervalSeconds) {
        engine::Log::warn("GoogleMobileAdsClient Interstitial_retryInterval {} unusable: default",
                          v);
        return Remote::DEFAULT_Interstitial_retryInterval;
    }
    return v;
}

}  // namespace Tamsel::Helper::Ads
