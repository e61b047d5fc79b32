#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdsWorld.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "tools/devserver/AdDevServer.h"

using Tamsel::Helper::Ads::GoogleMobileAdsClient;
using Tamsel::Helper::Ads::GoogleMobileAdsManager;

namespace {

// Runs `fn` once from its per-frame hook, so what it posts waits for the next frame while what
// it destroys goes at the end of this one.
struct InFrame : engine::Component {
    std::function<void()> fn;
    void update() override {
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

int devices(const std::string& query) {
    auto at = query.find("test_devices=");
    if (at == std::string::npos) return 0;
    int n = 1;
    for (size_t i = at; i < query.size() && query[i] != '&'; ++i)
        n += query.compare(i, 3, "%2C") == 0;
    return n;
}

// Units by the remote test-id switches and the device language; every request is
// child-directed, rated G and non-personalised, and names the test devices (13 for the banner,
// 12 for the interstitial).
TEST(AdManager, UnitsAndRequests) {
    struct Case {
        const char* remote;
        const char* language;
        const char* banner;  // expected unit; null: served by no server (sample)
        const char* interstitial;
    };
    const auto& cfg = Tamsel::Quillo14::BuildConfig::embedded();
    const Case cases[] = {
        {"", "Japanese", cfg.bannerUnitIdJapanese.c_str(), cfg.interstitialUnitIdJapanese.c_str()},
        {"", "English", cfg.bannerUnitIdOther.c_str(), cfg.interstitialUnitIdOther.c_str()},
        {R"("Banner_useTestId": "true")", "Japanese", nullptr,
         cfg.interstitialUnitIdJapanese.c_str()},
        {R"("Interstitial_useTestId": "true")", "English", cfg.bannerUnitIdOther.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " " + c.language);
        tools::AdDevServer server;
        ASSERT_TRUE(server.start());
        Tamsel::Quillo14::BuildConfig::setCurrent(cfg);
        AdsWorld ads(c.remote, server.address());
        engine::DeviceProfile p = engine::Device::profile();
        p.systemLanguage = c.language;
        engine::Device::setProfile(p);
        ads.installClient();
        ads.step();
        ads.adapter()->RequestBanner();
        ASSERT_TRUE(ads.runUntil([&] { return ads.adapter()->IsReadyInterstitial(); }, 3));
        ASSERT_TRUE(
            ads.runUntil([&] { return ads.adapter()->bannerView->GetHeightInPixels() > 0; }));
        EXPECT_EQ(ads.adapter()->bannerView->UnitId(),
                  c.banner ? c.banner : GoogleMobileAdsManager::kSampleBannerUnit);
        EXPECT_EQ(
            ads.adapter()->interstitial->UnitId(),
            c.interstitial ? c.interstitial : GoogleMobileAdsManager::kSampleInterstitialUnit);
        auto queries = server.requests();
        ASSERT_EQ(queries.size(), size_t(c.banner != nullptr) + size_t(c.interstitial != nullptr));
        for (const auto& q : queries) {
            SCOPED_TRACE(q);
            EXPECT_NE(q.find("tfcd=1"), std::string::npos);
            EXPECT_NE(q.find("max_ad_content_rating=G"), std::string::npos);
            EXPECT_NE(q.find("npa=1"), std::string::npos);
            EXPECT_EQ(devices(q), q.find("format=banner") != std::string::npos ? 13 : 12);
        }
        const auto& ir = ads.adapter()->interstitial->LastRequest();
        EXPECT_TRUE(ir.TagForChildDirectedTreatment());
        EXPECT_EQ(ads.adapter()->bannerView->LastRequest().TestDevices().size(), 13u);
    }
}

// "Banner_adaptive" picks the anchored adaptive size for the safe-area width in dp (truncated)
// or the smart banner.
TEST(AdManager, BannerSize) {
    for (bool adaptive : {true, false}) {
        AdsWorld ads(adaptive ? R"("Banner_adaptive": "true")" : "", "", "phone");
        ads.installClient();
        ads.step();
        ads.adapter()->RequestBanner();
        ads.adapter()->RequestBanner();  // only once per run
        auto size = ads.adapter()->bannerView->Size();
        if (adaptive) {
            EXPECT_EQ(size.width, 411);  // 1080 / 2.625
            EXPECT_FALSE(size.fullWidth);
        } else {
            EXPECT_EQ(size, sdk::ads::AdSize::SmartBanner());
        }
        EXPECT_EQ(ads.count("Use Banner UnitId:"), 1);
    }
}

// Each SDK event is logged on the SDK's thread and reaches the client on the main thread; a
// loaded banner taller than the assumed height raises the client's.
TEST(AdManager, EventsComeFromTheSdkAndReachTheClientOnTheMainThread) {
    AdsWorld ads(
        R"("Interstitial_useTestId": "true", "Banner_useTestId": "true", "Banner_adaptive": "true")",
        "", "tablet");
    const auto mainThread = std::this_thread::get_id();
    std::mutex m;
    std::map<std::string, std::thread::id> threads;
    int sink = engine::Log::addSink([&](engine::LogLevel, const std::string& line) {
        for (const char* key : {"InterstitialHandleOnAdLoaded event received",
                                "GoogleMobileAdsClient AdmobInterstitialOnAdLoaded",
                                "BannerHandleAdLoaded event received"})
            if (line.find(key) != std::string::npos) {
                std::lock_guard lock(m);
                threads[key] = std::this_thread::get_id();
            }
    });
    auto* client = ads.installClient();
    client->bannerHeightInPixels = 10;  // the real banner is taller
    client->isChangeBannerHeightInPixels = false;
    ads.step();
    ads.adapter()->RequestBanner();
    ASSERT_TRUE(ads.runUntil([&] {
        return ads.count("GoogleMobileAdsClient AdmobInterstitialOnAdLoaded") == 1 &&
               client->isChangeBannerHeightInPixels;
    }));
    engine::Log::removeSink(sink);
    std::lock_guard lock(m);
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_NE(threads["InterstitialHandleOnAdLoaded event received"], mainThread);
    EXPECT_NE(threads["BannerHandleAdLoaded event received"], mainThread);
    EXPECT_EQ(threads["GoogleMobileAdsClient AdmobInterstitialOnAdLoaded"], mainThread);
    EXPECT_FLOAT_EQ(client->bannerHeightInPixels, ads.adapter()->bannerView->GetHeightInPixels());
    EXPECT_GT(client->bannerHeightInPixels, 10);
}

// A server that answers no fill, 500 or a broken creative fails the load: the interstitial is
// cleared and the back-off reloads; a fill makes it ready.
TEST(AdManager, ServerAnswers) {
    using M = tools::AdDevServer::Mode;
    for (M mode : {M::Fill, M::NoFill, M::Error, M::Broken}) {
        SCOPED_TRACE(static_cast<int>(mode));
        tools::AdDevServer server;
        ASSERT_TRUE(server.start());
        server.setMode(mode);
        AdsWorld ads("", server.address());
        auto* client = ads.installClient();
        ads.advance(1.2);
        if (mode == M::Fill) {
            EXPECT_TRUE(ads.adapter()->IsReadyInterstitial());
            EXPECT_EQ(client->delayedCallTimeTableIndex, 0);
        } else {
            EXPECT_EQ(ads.adapter()->interstitial, nullptr);
            EXPECT_EQ(client->delayedCallTimeTableIndex, 1);
            EXPECT_EQ(ads.count("InterstitialHandleOnAdFailedToLoad event received with message: "),
                      1);
        }
    }
}

// The whole show: ready at the third transition, music muted while the ad covers the app, the
// close button shown after a while and tapped, the continuation after 1 s with the music back,
// and no ad ready again until the remote interval has passed.
TEST(AdManager, ShowAndCloseTheSampleInterstitial) {
    AdsWorld ads(R"("Interstitial_useTestId": "true", "Interstitial_retryInterval": "20")");
    auto* gm = ads.app.start();
    auto* client = ads.installClient();
    ASSERT_TRUE(ads.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
    ASSERT_TRUE(
        ads.runUntil([&] { return ads.adapter() && ads.adapter()->IsReadyInterstitial(); }));
    EXPECT_FALSE(client->isReadyInterstitial());
    EXPECT_FALSE(client->isReadyInterstitial());
    ASSERT_TRUE(client->isReadyInterstitial());
    int called = 0;
    client->CallBackAction = [&] { ++called; };
    client->callInterstitialAd(2);
    auto* layer = ads.app.world->find("AdNetworkViews")->getComponent<sdk::ads::AdViewLayer>();
    ASSERT_TRUE(ads.runUntil([&] { return layer->presenting(); }, 3));
    ads.step();
    EXPECT_TRUE(client->isOpenAdmob);
    EXPECT_TRUE(gm->soundManager->bgmAudioSource()->mute());
    EXPECT_EQ(layer->closeButton(), nullptr);  // not yet
    ads.advance(8);  // past the time-out: the open ad keeps the pause going
    EXPECT_EQ(called, 0);
    ASSERT_NE(layer->closeButton(), nullptr);
    ads.app.tap(layer->closeButton());
    ASSERT_TRUE(ads.runUntil([&] { return called == 1; }, 2));
    EXPECT_FALSE(layer->presenting());
    EXPECT_FALSE(gm->soundManager->bgmAudioSource()->mute());
    EXPECT_FALSE(ads.adapter()->IsReadyInterstitial());
    ads.advance(15);
    EXPECT_FALSE(client->isReadyInterstitial());
    ads.advance(6);
    EXPECT_TRUE(client->isReadyInterstitial());
    EXPECT_EQ(called, 1);
}

// Events raised twice, out of order, or after the adapter is gone: no crash, each stale one
// logged and dropped.
TEST(AdManager, LateRepeatedAndOutOfOrderEvents) {
    AdsWorld ads(R"("Interstitial_useTestId": "true")");
    auto* client = ads.installClient();
    ASSERT_TRUE(
        ads.runUntil([&] { return ads.adapter() && ads.adapter()->IsReadyInterstitial(); }));
    // The SDK thread marks the ad loaded before its load event reaches the main thread: wait for
    // that event too, or it would come after the close below and count as a stale one.
    ASSERT_TRUE(ads.runUntil(
        [&] { return ads.count("GoogleMobileAdsClient AdmobInterstitialOnAdLoaded") >= 1; }));
    int called = 0;
    client->CallBackAction = [&] { ++called; };
    auto* ad = ads.adapter()->interstitial.get();
    std::thread sdkLike([ad] {
        ad->OnAdClosed.Raise(ad, {});
        ad->OnAdClosed.Raise(ad, {});
        ad->OnAdOpening.Raise(ad, {});
        ad->OnAdFailedToLoad.Raise(ad, {"late"});
    });
    sdkLike.join();
    ads.step();
    EXPECT_EQ(ads.count("GoogleMobileAdsClient AdmobInterstitialOnAdClosed"), 1);
    EXPECT_EQ(ads.count("no longer held: dropped"), 3);
    EXPECT_FALSE(client->isOpenAdmob);
    ads.advance(1.1);
    EXPECT_EQ(called, 1);

    // The reload fills; its event is posted, then the adapter goes before the frame runs it.
    ads.advance(50.5);
    ASSERT_NE(ads.adapter()->interstitial, nullptr);
    auto* inFrame = ads.app.world->createObject("InFrame")->addComponent<InFrame>();
    inFrame->fn = [&] {
        auto* next = ads.adapter()->interstitial.get();
        next->OnAdLoaded.Raise(next, {});
        ads.app.world->destroy(&ads.adapter()->gameObject());
    };
    ads.app.step();
    ads.app.step();
    EXPECT_EQ(ads.adapter(), nullptr);
    EXPECT_GE(ads.count("after the manager was gone: dropped"), 1);
}

}  // namespace
