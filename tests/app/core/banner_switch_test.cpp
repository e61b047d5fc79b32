#include <gtest/gtest.h>

#include <fstream>

#include "AdClientDouble.h"
#include "ProbeGame.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;
namespace rc = sdk::remote_config;

namespace {

// The remote "Banner_on" decides whether the manager asks its ad client for a banner once the
// fetch has ended.
TEST(BannerSwitch, TheFetchedBannerOnDecidesTheBannerRequest) {
    struct Case {
        const char* remote;  // the activated remote value
        int requests;
    };
    // (With no remote value the default, true, applies: the start-up tests show that.)
    for (Case c : {Case{"false", 0}, Case{"true", 1}}) {
        SCOPED_TRACE(c.remote);
        AppWorld app;
        // Values activated by an earlier launch; this launch has no server, so its fetch fails
        // and the stored ones stay active.
        auto stored = app.dataDir / rc::RemoteConfigClient::kDefaultFileName;
        {
            std::ofstream f(stored);
            f << R"({"version": 1, "active": {)"
              << R"("Banner_on": ")" << c.remote << "\"}}";
        }
        rc::RemoteConfigOptions o;
        o.storageFile = stored;
        rc::RemoteConfigClient::install(std::make_shared<rc::RemoteConfigClient>(o));
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*app.world);
        app.world->instantiate("FirebaseRemoteConfigVariables", {0, 0, 0},
                               "FirebaseRemoteConfigVariables");
        auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance();
        ASSERT_NE(remote, nullptr);
        EXPECT_EQ(remote->Banner_on(), c.requests == 1);

        auto* ads = AdClientDouble::install(*app.world);
        // A game already open spares the title's load; the fetch's end is the same.
        registerProbe(*app.world, "GameProbe");
        app.world->loadScene(kMainSceneName);
        app.world->loadScene("GameProbe");
        auto* gm = app.manager();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(app.runUntil([&] { return bool(gm->googleMobileAdsClient); }));
        EXPECT_EQ(ads->bannerRequests, c.requests);
        // The fitting pass after the fetch used the banner room and cleared the flag.
        EXPECT_FALSE(ads->isChangeBannerHeightInPixels);
        EXPECT_FLOAT_EQ(app.manager()->fitRectAnchorMin.y,
                        c.requests == 1 ? (131.25f + 26.25f) / 1920.f : 0.f);
        app.world.reset();
        rc::RemoteConfigClient::install(nullptr);
    }
}

}  // namespace
