// The autoplay bot plays every game with the ads of a local ad server: the banner from the
// first title, no interstitial before the third transition, then at most one per remote
// interval, each closed by its close button; with a failing ad server the run still completes
// and the back-off shows in the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/AppProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/AdDevServer.h"
#include "tools/devserver/RemoteConfigDevServer.h"

namespace {

namespace fs = std::filesystem;

class AdsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "remote.json")
            << R"({"CommonDialog_contents": "{\"isDisplay\": false}"})";
        remote.setDocumentFile(dir / "remote.json");
        ASSERT_TRUE(remote.start());
        ASSERT_TRUE(ads.start());
        std::ofstream(dir / "config.json")
            << R"({"ads": {"serverAddress": ")" << ads.address()
            << R"("}, "remoteConfig": {"address": ")" << remote.address()
            << R"(", "fetchTimeoutMs": 5000, "minimumFetchIntervalMs": 0}})";
    }
    void TearDown() override {
        ads.stop();
        remote.stop();
    }
    int autoplay() {
        return e2e::runApp(
            {"--headless", "--fast", "--autoplay", "--test-mode", "--device", "phone", "--data-dir",
             (dir / "data").string(), "--config", (dir / "config.json").string()},
            dir, dir / "stderr.txt");
    }
    std::string err() const { return q14test::readText(dir / "stderr.txt"); }
    static int count(const std::string& text, const std::string& what) {
        return q14test::occurrences(text, what);
    }
    q14test::TempDir tmp{"e2e-ads"};
    fs::path dir = tmp.path();
    tools::RemoteConfigDevServer remote;
    tools::AdDevServer ads;
};

TEST_F(AdsE2E, PacedInterstitialsClosedByTheBot) {
    // Every answer takes a while, as on a busy machine or a slow network: on the run's virtual
    // clock that takes no app time, so the order below holds however slow the loads are.
    ads.setDelayMs(400);
    ASSERT_EQ(autoplay(), 0) << err();
    const std::string log = err();
    // The banner was asked for and filled before the first title frame's game pick.
    const size_t banner = log.find("BannerHandleAdLoaded event received");
    ASSERT_NE(banner, std::string::npos);
    EXPECT_LT(banner, log.find("autoplay: playing Game0101"));
    // The first interstitial comes at the third transition, and not again within the interval.
    const size_t third = log.find("howManyCallInterstitial:3");
    const size_t shown = log.find("GoogleMobileAdsManager 広告を表示");
    ASSERT_NE(third, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    EXPECT_LT(third, shown);
    const int shows = count(log, "GoogleMobileAdsManager 広告を表示");
    EXPECT_GE(shows, 1);
    EXPECT_LE(shows, 4);  // about 150 s of play with a 50 s pause after each
    EXPECT_EQ(count(log, "autoplay: closed an interstitial"), shows);
    EXPECT_EQ(count(log, "GoogleMobileAdsClient AdmobInterstitialOnAdClosed"), shows);
    EXPECT_EQ(count(log, "GoogleMobileAdsClient WaitTimeOut"), 0);
    // Every request was child-directed.
    auto requests = ads.requests();
    ASSERT_GE(requests.size(), 2u);
    for (const auto& q : requests)
        EXPECT_NE(q.find("tfcd=1&max_ad_content_rating=G"), std::string::npos) << q;
}

TEST_F(AdsE2E, FailingAdServerBacksOffAndTheRunCompletes) {
    ads.setMode(tools::AdDevServer::Mode::Error);
    ASSERT_EQ(autoplay(), 0) << err();
    const std::string log = err();
    EXPECT_NE(log.find("autoplay: every game visited"), std::string::npos);
    for (const char* wait : {"1秒後に再読み込み", "5秒後に再読み込み", "20秒後に再読み込み",
                             "40秒後に再読み込み", "60秒後に再読み込み"})
        EXPECT_GE(count(log, wait), 1) << wait;
    EXPECT_EQ(count(log, "GoogleMobileAdsManager 広告を表示"), 0);
    EXPECT_EQ(count(log, "autoplay: closed an interstitial"), 0);
}

}  // namespace
