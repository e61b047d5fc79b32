#include <gtest/gtest.h>

#include <climits>

#include "AdsWorld.h"
#include "engine/storage/PrefsStore.h"

using Tamsel::Helper::Ads::GoogleMobileAdsClient;

namespace {

// The banner room is worked out once from the device: 50 dp (90 on tablets) of banner, 10 dp
// (15) of margin, and the bottom inset of the safe area.
TEST(AdClient, BannerRoomFromTheDevice) {
    struct Case {
        const char* preset;
        float height, margin, offset;
    };
    for (Case c : {Case{"phone", 131.25f, 26.25f, 63}, Case{"phone-16x9", 131.25f, 26.25f, 0},
                   Case{"tablet", 180, 30, 0}}) {
        SCOPED_TRACE(c.preset);
        AdsWorld ads("", "", c.preset);
        auto* client = ads.installClient();
        ASSERT_NE(client, nullptr);
        EXPECT_FLOAT_EQ(client->bannerHeightInPixels, c.height);
        EXPECT_FLOAT_EQ(client->bannerMarginPixels, c.margin);
        EXPECT_FLOAT_EQ(client->safeAreaOffsetPixels, c.offset);
        EXPECT_TRUE(client->isChangeBannerHeightInPixels);
    }
}

// The pacing rule: the switch, the stored counter against the start count, and whether the
// adapter holds a loaded ad. The counter counts only while interstitials are switched on.
TEST(AdClient, PacingTable) {
    struct Case {
        const char* remote;
        int stored;   // counter before the call; -1: absent
        bool loaded;  // an ad is loaded (the sample unit fills at once)
        bool ready;
        int after;  // counter after the call
    };
    const char* sample = R"("Interstitial_useTestId": "true")";
    const Case cases[] = {
        {R"("Interstitial_on": "false", "Interstitial_useTestId": "true")", 5, true, false, 5},
        {sample, -1, true, false, 1},
        {sample, 1, true, false, 2},
        {sample, 2, true, true, 3},
        {sample, 40, true, true, 41},
        {sample, 2, false, false, 3},
        {R"("Interstitial_useTestId": "true", "Interstitial_startCount": "1")", -1, true, true, 1},
        {R"("Interstitial_useTestId": "true", "Interstitial_startCount": "10")", 5, true, false, 6},
        // Unusable remote values fall back to the default start count of 3.
        {R"("Interstitial_useTestId": "true", "Interstitial_startCount": "-4")", 0, true, false, 1},
        {R"("Interstitial_useTestId": "true", "Interstitial_startCount": "99999999999")", 2, true,
         true, 3},
        {R"("Interstitial_useTestId": "true", "Interstitial_on": "maybe")", 2, true, true, 3},
        // A counter at the end of its range stays there.
        {sample, INT_MAX, true, true, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " stored " + std::to_string(c.stored));
        AdsWorld ads(c.remote);
        auto& prefs = engine::PrefsStore::shared();
        if (c.stored >= 0)
            prefs.setInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, c.stored);
        auto* client = ads.installClient();
        if (c.loaded) {
            ASSERT_TRUE(ads.runUntil(
                [&] { return ads.adapter() && ads.adapter()->IsReadyInterstitial(); }));
        } else {
            ads.step();  // the adapter exists; its first load starts only after 1 s
            ASSERT_NE(ads.adapter(), nullptr);
            ASSERT_FALSE(ads.adapter()->IsReadyInterstitial());
        }
        EXPECT_EQ(client->isReadyInterstitial(), c.ready);
        EXPECT_EQ(prefs.getInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, -1), c.after);
    }
}

// Every failed load waits the next entry of the back-off table before loading again, and
// from the fifth failure on always 60 s.
TEST(AdClient, BackOffAfterFailedLoadsIsCappedAt60Seconds) {
    AdsWorld ads;  // no ad server: every load of the app's own unit fails
    std::vector<double> loads;
    int sink = engine::Log::addSink([&](engine::LogLevel, const std::string& line) {
        if (line.find("GoogleMobileAdsManager Load Interstitial:") != std::string::npos)
            loads.push_back(ads.now());  // logged on the main thread
    });
    auto* client = ads.installClient();
    ads.advance(1 + 1 + 5 + 20 + 40 + 60 + 60 + 3);
    engine::Log::removeSink(sink);
    ASSERT_GE(loads.size(), 7u);
    const double expected[] = {1, 5, 20, 40, 60, 60};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The failure arrives the frame after the load; the wait runs from there.
        EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1);
    }
    EXPECT_EQ(client->delayedCallTimeTableIndex, 5);
    EXPECT_GE(ads.count("GoogleMobileAdsClient 60秒後に再読み込み"), 2);
}

// The show sequence when no ad opens: music muted at the show, the time-out (7 s scaled) ends
// the pause, and the continuation runs 1 s (real) later with the music back.
TEST(AdClient, ShowTimeOutEndsTheAdPause) {
    AdsWorld ads;
    auto* gm = ads.app.start();
    ASSERT_TRUE(ads.app.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
    auto* client = ads.installClient();
    ads.step();
    int called = 0;
    double calledAt = 0;
    client->CallBackAction = [&] {
        ++called;
        calledAt = ads.now();
    };
    ASSERT_NE(gm->soundManager.get(), nullptr);
    const double start = ads.now();
    client->callInterstitialAd(2);
    ads.advance(2.1);
    EXPECT_TRUE(gm->soundManager->bgmAudioSource()->mute());
    EXPECT_EQ(ads.count("GoogleMobileAdsManager 広告の準備ができていないので終了"), 1);
    ads.advance(8);
    EXPECT_EQ(ads.count("GoogleMobileAdsClient WaitTimeOut"), 1);
    ASSERT_EQ(called, 1);
    EXPECT_NEAR(calledAt - start, 2 + 7 + 1, 0.1);
    EXPECT_FALSE(gm->soundManager->bgmAudioSource()->mute());
}

// Interstitial events in a bad order reach the client without harm: a close without an
// opening still ends the pause once and schedules the next load after the remote interval.
TEST(AdClient, CloseWithoutOpeningEndsThePauseAndReloadsAfterTheInterval) {
    AdsWorld ads(R"("Interstitial_retryInterval": "-5")");  // unusable: the default 50 s
    auto* client = ads.installClient();
    ads.step();
    int called = 0;
    client->CallBackAction = [&] { ++called; };
    client->AdmobInterstitialOnAdClosed();
    ads.advance(1.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ads.count("50秒後に読み込み"), 1);
    client->AdmobInterstitialOnAdOpening();
    EXPECT_TRUE(client->isOpenAdmob);
}

}  // namespace
