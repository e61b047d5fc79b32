/*
 * Drives the ads SDK in a headless world and checks what an app would observe: events, views on
 * screen and the answers of an ad server. Tests that need a screen build an SdkWorld, load an ad,
 * step the world so that results can pass between the SDK's thread and the frame loop, and then
 * look at a Seen counter and the view tree. The fetch and parse tests need no world and call
 * AdServerClient and AdCreative directly, with a local development server giving the answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Display.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdServerClient.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "tools/devserver/AdDevServer.h"

using namespace sdk::ads;

namespace {

constexpr const char* kApp = "ca-app-pub-0000000000001414~1414000000";
constexpr const char* kUnit = "ca-app-pub-0000000000001414/1414000002";

// A headless world on the phone preset with the SDK started in it.
struct SdkWorld {
    // The device profile is set before the world and its systems are built, and the server address
    // before Initialize, so each step finds the settings it builds on in place.
    explicit SdkWorld(const std::string& server = "") {
        profile = *engine::DeviceProfile::preset("phone");
        engine::Device::setProfile(profile);
        world = std::make_unique<engine::World>();
        systems = engine::installEngineSystems(*world, profile);
        MobileAds::SetAdServerAddress(server);
        MobileAds::Initialize(kApp);
    }
    ~SdkWorld() {
        world.reset();  // its view layer ends the SDK
        EXPECT_FALSE(MobileAds::IsInitialized());
        // The address is set through a static call, so it would otherwise carry over into the next
        // test of this process.
        MobileAds::SetAdServerAddress("");
    }
    // Each round flushes the SDK and then runs one frame. Work handed back and forth between the
    // two gets n turns each way, which is why tests run several rounds after a load.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            MobileAds::FlushForTesting();
            world->step();
        }
    }
    // The result of find is used unchecked, so call this only while the view object exists in the
    // world.
    AdViewLayer* layer() const {
        return world->find("AdNetworkViews")->getComponent<AdViewLayer>();
    }
    engine::DeviceProfile profile;
    std::unique_ptr<engine::World> world;
    engine::EngineSystems systems;
};

AdRequest childRequest() {
    return AdRequest::Builder()
        .AddTestDevice("463E9E1369EE1B79477DBD5EDAE6DF5B")
        .AddTestDevice("d1777f6b2c7373c0787d70bfa46101d8")
        .TagForChildDirectedTreatment(true)
        .SetMaxAdContentRating("G")
        .AddExtra("npa", "1")
        .Build();
}

// Records which thread raised an event and how often.
struct Seen {
    std::atomic<int> count{0};
    // Starts true and is only ever cleared, so a single event on the main thread shows. It also
    // stays true when no event came, so it means something only together with count.
    std::atomic<bool> offMain{true};
    // Taken when the Seen is built, so build it on the thread that runs the test.
    std::thread::id main = std::this_thread::get_id();
    std::mutex m;
    std::string message;
    template <class A>
    AdEventHandler<A> handler() {
        return [this](void*, const A&) {
            // Cleared before count rises, so whoever sees the new count also sees the flag that
            // goes with it.
            if (std::this_thread::get_id() == main) offMain = false;
            ++count;
        };
    }
};

// The sample units fill without a server, with the "Test Ad" creative; the events come from
// the SDK's thread; the banner sits at the bottom of the safe area.
TEST(AdsSdk, SampleUnitsFillWithTestCreatives) {
    SdkWorld w;
    BannerView banner(kSampleBannerUnit, AdSize::Banner(), AdPosition::Bottom);
    Seen loaded;
    banner.OnAdLoaded += loaded.handler<EventArgs>();
    banner.LoadAd(childRequest());
    w.step(3);
    EXPECT_EQ(loaded.count, 1);
    EXPECT_TRUE(loaded.offMain);
    // A banner 50 units high at a scale of 2.625 is 131.25 pixels high.
    EXPECT_FLOAT_EQ(banner.GetHeightInPixels(), 50 * 2.625f);
    auto* view = w.world->find("AdNetworkViews/Overlay/Banner1");
    ASSERT_NE(view, nullptr);
    auto& rt = engine::ui::RectTransform::of(*view);
    // Half the height is 65.625, so the centre is expected at 63 + 65.625 = 128.625, give or take
    // a pixel. The banner's edge thus lies at 63 and not at 0.
    EXPECT_NEAR(rt.screenCenter().y, 63 + 50 * 2.625f / 2, 1);
    auto* badge = view->find("TestAdBadge/Label");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getComponent<engine::ui::Text>()->text(), "Test Ad");
    banner.Hide();
    EXPECT_FALSE(view->activeSelf());
    banner.Show();
    EXPECT_TRUE(view->activeSelf());
}

// The ad server's answers: a fill, and each way of failing with its message; the request
// carries the app, the unit, the format and the audience flags. A silent server fails at the
// time-out.
TEST(AdsSdk, AdServerAnswers) {
    tools::AdDevServer server;
    ASSERT_TRUE(server.start());
    // Stays false throughout, so no failure below can come from cancelling.
    std::atomic<bool> cancel{false};
    using M = tools::AdDevServer::Mode;
    struct Case {
        M mode;
        const char* error;  // start of the failure message; null: filled
    };
    for (Case c : {Case{M::Fill, nullptr}, Case{M::NoFill, "No fill."},
                   Case{M::Error, "Internal error: HTTP 500"},
                   Case{M::Broken, "Internal error: creative is not a JSON object"}}) {
        server.setMode(c.mode);
        auto r = AdServerClient::Fetch(server.address(), kApp, kUnit, AdFormat::Interstitial,
                                       {411, 731, true}, childRequest(), cancel);
        if (!c.error) {
            ASSERT_TRUE(r.creative);
            EXPECT_EQ(r.creative->format, AdFormat::Interstitial);
            EXPECT_FALSE(r.creative->headline.empty());
        } else {
            EXPECT_FALSE(r.creative);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and the rest of the message may vary.
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        }
    }
    // The first of the four requests, which were all made with the same arguments. The slash in
    // the unit must arrive as %2F and the comma between the two test devices as %2C.
    auto q = server.requests().front();
    for (const char* part : {"unit=ca-app-pub-0000000000001414%2F1414000002", "format=interstitial",
                             "tfcd=1", "max_ad_content_rating=G", "npa=1",
                             "test_devices=463E9E1369EE1B79477DBD5EDAE6DF5B%2Cd1065b"})
        EXPECT_NE(q.find(part), std::string::npos) << part << " in " << q;

    server.setMode(M::Fill);
    // The server waits 3000 ms while the last argument of Fetch allows 200 ms, so the client's own
    // limit has to end the call.
    server.setDelayMs(3000);
    auto slow = AdServerClient::Fetch(server.address(), kApp, kUnit, AdFormat::Banner, {320, 50},
                                      childRequest(), cancel, 200);
    EXPECT_FALSE(slow.creative);
    EXPECT_EQ(slow.error.rfind("Network Error", 0), 0u) << slow.error;
    server.stop();
    auto none =
        AdServerClient::Fetch("", kApp, kUnit, AdFormat::Banner, {320, 50}, childRequest(), cancel);
    EXPECT_FALSE(none.creative);
}

// Creatives from outside are checked before use.
TEST(AdsSdk, CreativeParsing) {
    std::string why;
    EXPECT_TRUE(AdCreative::Parse(R"({"format":"banner","headline":"Hi","background":"#A0B0C0"})",
                                  AdFormat::Banner, &why));
    // In turn: a format other than the one asked for, no headline, an empty headline, a colour
    // given as a word, a test flag given as text, an array in place of an object, cut-off JSON and
    // no text at all.
    for (const char* bad :
         {R"({"format":"interstitial","headline":"Hi"})", R"({"format":"banner"})",
          R"({"format":"banner","headline":""})",
          R"({"format":"banner","headline":"Hi","background":"red"})",
          R"({"format":"banner","headline":"Hi","test":"yes"})", R"([1,2])", "{", ""})
        EXPECT_FALSE(AdCreative::Parse(bad, AdFormat::Banner, &why)) << bad;
    // This is well-formed JSON of the right format, so only the 300-character headline can get it
    // refused.
    EXPECT_FALSE(
        AdCreative::Parse("{\"format\":\"banner\",\"headline\":\"" + std::string(300, 'x') + "\"}",
                          AdFormat::Banner, &why));
}

// An interstitial covers the app until its close button, offered after a few seconds, is
// tapped; opening and closing come from the SDK's thread; it shows once.
TEST(AdsSdk, InterstitialShowAndClose) {
    SdkWorld w;
    InterstitialAd ad(kSampleInterstitialUnit);
    Seen loaded, opening, closed;
    ad.OnAdLoaded += loaded.handler<EventArgs>();
    ad.OnAdOpening += opening.handler<EventArgs>();
    ad.OnAdClosed += closed.handler<EventArgs>();
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();  // nothing loaded: nothing shown
    ad.LoadAd(childRequest());
    w.step(3);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    w.step();
    EXPECT_TRUE(w.layer()->presenting());
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_EQ(opening.count, 1);
    // One frame is less than the delay, so there is no button to tap yet.
    EXPECT_EQ(w.layer()->closeButton(), nullptr);
    // The extra 0.1 carries the clock clearly past the delay instead of onto its exact edge.
    w.world->advance(AdViewLayer::kCloseButtonDelay + 0.1f);
    auto* close = w.layer()->closeButton();
    ASSERT_NE(close, nullptr);
    engine::Vec2 at = engine::ui::RectTransform::of(*close).screenCenter();
    // Down and up with the same pointer id at the same point make a tap. It goes through the event
    // system, so the button must really lie where its rectangle says.
    w.systems.events->down(0, at, engine::PointerButton::Touch);
    w.systems.events->up(0, at);
    w.step(2);
    EXPECT_FALSE(w.layer()->presenting());
    EXPECT_EQ(closed.count, 1);
    EXPECT_TRUE(loaded.offMain && opening.offMain && closed.offMain);
    ad.Show();
    w.step();
    // Still 1: neither the Show before the load nor this one after closing raised an opening.
    EXPECT_EQ(opening.count, 1);
}

// A destroyed ad raises nothing more, even with its load still in flight.
TEST(AdsSdk, DestroyedAdsRaiseNothing) {
    tools::AdDevServer server;
    ASSERT_TRUE(server.start());
    server.setDelayMs(100);
    SdkWorld w(server.address());
    Seen seen;
    {
        InterstitialAd ad(kUnit);
        ad.OnAdLoaded += seen.handler<EventArgs>();
        // Failures go to the same counter, so a destroyed ad may not report its dropped load as an
        // error either.
        ad.OnAdFailedToLoad += seen.handler<AdFailedToLoadEventArgs>();
        ad.LoadAd(childRequest());
        ad.Destroy();
    }
    BannerView banner(kUnit, AdSize::Banner(), AdPosition::Bottom);
    banner.OnAdLoaded += seen.handler<EventArgs>();
    banner.LoadAd(childRequest());
    // This object stays in scope during the steps below, unlike the interstitial above, so the
    // silence must come from Destroy and not from a destructor.
    banner.Destroy();
    w.step(3);
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(w.world->find("AdNetworkViews/Overlay/Banner1"), nullptr);
}

}  // namespace
