/*
 * Tests the rewarded-video manager against the one shared video object of the ads SDK. Each test
 * builds a fresh world around that object, then either asks the manager to act or drives the
 * object directly. Events raised by the object come back through the manager, which calls its
 * callbacks or moves its retry index. Frames must be run between an event and its check.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsWorld.h"
#include "app/services/ads/RewardVideoAdManager.h"
#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/RewardBasedVideoAd.h"

using Tamsel::Helper::Ads::RewardVideoAdManager;

namespace {

// The video object outlives each test, so it is reset on both sides. The destructor body runs
// before the members are destroyed, so the second reset happens while the world still exists. The
// ads member is ready in the constructor body although it is declared further down.
struct RewardWorld {
    RewardWorld() {
        sdk::ads::RewardBasedVideoAd::Instance().ResetForTesting();
        auto* obj = ads.app.world->createObject("RewardVideoAdManager");
        manager = obj->addComponent<RewardVideoAdManager>();
        sdk::ads::MobileAds::Initialize(Tamsel::Quillo14::BuildConfig::current().adApplicationId);
    }
    ~RewardWorld() { sdk::ads::RewardBasedVideoAd::Instance().ResetForTesting(); }
    AdsWorld ads;
    RewardVideoAdManager* manager = nullptr;
};

// Inert: never loaded, and a request starts nothing.
TEST(RewardVideo, RequestIsInert) {
    RewardWorld w;
    w.manager->Request(0);
    w.ads.advance(2);
    EXPECT_FALSE(w.manager->IsLoaded());
    EXPECT_FALSE(w.manager->IsRequesting);
    EXPECT_EQ(sdk::ads::RewardBasedVideoAd::Instance().LastUnitId(), "");
    w.manager->Show();  // nothing loaded: nothing shown
    w.ads.step();
    auto* layer = w.ads.app.world->find("AdNetworkViews")->getComponent<sdk::ads::AdViewLayer>();
    EXPECT_FALSE(layer->presenting());
}

// A video loaded by other means is shown; its reward and its close reach the two callbacks on
// the main thread, in that order.
TEST(RewardVideo, ShowReportsRewardThenCloseOnTheMainThread) {
    RewardWorld w;
    auto& video = sdk::ads::RewardBasedVideoAd::Instance();
    // Loaded on the shared object itself, since the manager's own request starts nothing; Show
    // then finds the loaded video there.
    video.LoadAd(Tamsel::Helper::Ads::GoogleMobileAdsManager::BuildRequest({}),
                 sdk::ads::kSampleRewardedUnit);
    ASSERT_TRUE(w.ads.runUntil([&] { return video.IsLoaded(); }));
    std::vector<std::string> calls;
    const auto mainThread = std::this_thread::get_id();
    w.manager->OnRewardExecuted = [&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back("reward");
    };
    w.manager->OnRewardClosed = [&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back("closed");
    };
    w.manager->Show();
    auto* layer = w.ads.app.world->find("AdNetworkViews")->getComponent<sdk::ads::AdViewLayer>();
    ASSERT_TRUE(w.ads.runUntil([&] { return layer->closeButton() != nullptr; }, 5));
    w.ads.app.tap(layer->closeButton());
    ASSERT_TRUE(w.ads.runUntil([&] { return calls.size() == 2; }, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(w.ads.count("★HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
}

// Failed loads move the retry index 1, 2, 3, 4, 5 and then stay at 5; the load asks for the
// unit "unexpected_platform" with the 12 interstitial test devices.
TEST(RewardVideo, FailuresMoveTheRetryIndex) {
    RewardWorld w;
    w.manager->LoadAdmobReward();
    auto& video = sdk::ads::RewardBasedVideoAd::Instance();
    EXPECT_EQ(video.LastUnitId(), "unexpected_platform");
    EXPECT_EQ(video.LastRequest().TestDevices().size(), 12u);
    // The load's own failure must arrive first; otherwise it would mix with the raised ones and
    // shift the numbers collected below.
    ASSERT_TRUE(w.ads.runUntil([&] { return w.manager->delayedCallTimeTableIndex == 1; }));
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        // Raised off the main thread, as the SDK does, and joined before the step, so one frame
        // handles exactly one failure. Starting from index 1, six failures give 2, 3, 4, 5, 5, 5.
        std::thread sdkLike([&] { video.OnAdFailedToLoad.Raise(&video, {"no fill"}); });
        sdkLike.join();
        w.ads.step();
        seen.push_back(w.manager->delayedCallTimeTableIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 5, 5}));
    EXPECT_FALSE(w.manager->IsRequesting);
}

}  // namespace
