/*
 * Runs the remote config component against a local HTTP server and checks the values it reads, the
 * lines it logs and how its callback arrives. The fixture installs a shared client, creates the
 * component in a world and then steps that world, since the callback is delivered by world steps
 * and not from inside Fetch. Client and server work goes on in real time, so the helpers alternate
 * steps with short sleeps. Fetched values are kept in a file in the test's directory, which lets a
 * new client and world stand for a second launch.
 */
#include <thread>

#include "ServicesFixture.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "engine/core/WallClock.h"
#include "tools/devserver/RemoteConfigDevServer.h"

using Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables;
using namespace std::chrono_literals;
namespace rc = sdk::remote_config;

namespace {

// Compared as one whole string, so the order of the keys, the capitalised True and False and the
// final newline all count. A changed default or a new property must be entered here as well.
const char* const kDefaultListing =
    "FirebaseRemoteConfigVariables...\n"
    "Banner_on: True\n"
    "Banner_adaptive: False\n"
    "Banner_useTestId: False\n"
    "Interstitial_on: True\n"
    "Interstitial_startCount: 3\n"
    "Interstitial_retryInterval: 50\n"
    "Interstitial_useTestId: False\n"
    "ReviewRequest_on: True\n"
    "ReviewRequest_iosUseApi: True\n"
    "ReviewRequest_retryInterval: 2880\n"
    "ReviewRequest_startCount: 3\n"
    "ReviewRequest_endCount: 3\n"
    "CommonDialog_contents: {\"isDisplay\": false}\n"
    "TrackingPermissionDialog_on: False\n"
    "TrackingPermissionDialog_type: 0\n"
    "TrackingPermissionDialog_startCount: 2\n";

// Adds a running server to the services fixture, along with helpers to install a client, create
// the component and carry one fetch through to its callback.
class RemoteConfigVariablesTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The base must go first: it provides the world that the templates are registered in.
        ServicesFixture::SetUp();
        ASSERT_TRUE(server.start());
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
    }
    void TearDown() override {
        // The reverse of SetUp: the base is torn down while the server is still running.
        ServicesFixture::TearDown();
        server.stop();
    }
    // Installs a client on the test server (or none when `address` is empty), as the main does.
    void installClient(std::optional<std::string> address = std::nullopt,
                       uint64_t timeoutMs = 5000) {
        rc::RemoteConfigOptions o;
        // No argument and an empty string mean different things: the first takes the server's
        // address, so the server must already be started, and the second leaves the client without
        // one.
        o.address = address ? *address : server.address();
        // The same path for each client of a test, so a client installed later finds what an
        // earlier one stored.
        o.storageFile = dir / rc::RemoteConfigClient::kDefaultFileName;
        o.settings.fetchTimeoutInMilliseconds = timeoutMs;
        rc::RemoteConfigClient::install(std::make_shared<rc::RemoteConfigClient>(o));
    }
    FirebaseRemoteConfigVariables* create() {
        world->instantiate("FirebaseRemoteConfigVariables", {0, 0, 0},
                           "FirebaseRemoteConfigVariables");
        // Returns the singleton, which is not the object just made if another instance already
        // holds that place.
        return FirebaseRemoteConfigVariables::Instance();
    }

    struct Outcome {
        int calls = 0;
        bool onMainThread = false;
        bool listingLoggedFirst = false;
        bool duringFetch = false;  // called before Fetch returned
    };
    // Fetches and steps frames until the callback has run (capped), then a few more frames.
    Outcome fetch(FirebaseRemoteConfigVariables& v, engine::LogCapture& log) {
        Outcome o;
        const auto mainThread = std::this_thread::get_id();
        v.Fetch([&] {
            ++o.calls;
            o.onMainThread = std::this_thread::get_id() == mainThread;
            o.listingLoggedFirst = log.contains("FirebaseRemoteConfigVariables...\n");
        });
        // Must be read before the first step, as this is what tells a callback made inside Fetch
        // from one delivered by a frame.
        o.duringFetch = o.calls > 0;
        // At 1 ms or more a turn the cap is at least 20 seconds, well beyond the longest fetch
        // time-out used here (5000 ms). The sleep gives the fetch time to finish between frames.
        for (int i = 0; i < 20'000 && o.calls == 0; ++i) {
            world->step();
            if (o.calls == 0) std::this_thread::sleep_for(1ms);
        }
        // Frames after the first callback, so that a second one would be counted and break the
        // exactly-once check.
        for (int i = 0; i < 5; ++i) world->step();
        return o;
    }
    static void expectOnce(const Outcome& o) {
        EXPECT_EQ(o.calls, 1);
        EXPECT_TRUE(o.onMainThread);
        EXPECT_TRUE(o.listingLoggedFirst);
        EXPECT_FALSE(o.duringFetch);
    }
    std::string listing(const engine::LogCapture& log) const {
        // The listing is logged as a single message with newlines inside, so the entry that starts
        // with the heading holds all of it. The result is empty if none was logged.
        for (auto& l : log.lines())
            if (l.rfind("FirebaseRemoteConfigVariables...", 0) == 0) return l;
        return {};
    }

    tools::RemoteConfigDevServer server;
};

}  // namespace

TEST_F(RemoteConfigVariablesTest, BeforeAnyFetchEveryPropertyReadsItsDefault) {
    installClient("");
    auto* v = create();
    ASSERT_NE(v, nullptr);
    // Pins the exact spelling: {"isDisplay": false} is 20 characters, with the space after the
    // colon.
    EXPECT_EQ(v->DEFAULT_CommonDialog_contents.size(), 20u);
    EXPECT_EQ(v->CommonDialog_contents(), "{\"isDisplay\": false}");
    EXPECT_TRUE(v->Banner_on());
    EXPECT_EQ(v->Interstitial_retryInterval(), 50);
    EXPECT_EQ(v->ReviewRequest_retryInterval(), 2880);
    EXPECT_EQ(v->TrackingPermissionDialog_startCount(), 2);
    EXPECT_EQ(v->KEY_TrackingPermissionDialog_startCount, "TrackingPermissionDialog_startCount");

    // With no address the fetch fails at once; the listing shows the table defaults in order.
    engine::LogCapture log;
    auto o = fetch(*v, log);
    expectOnce(o);
    EXPECT_TRUE(log.contains("FirebaseRemoteConfig: Fetch encountered an error."));
    EXPECT_TRUE(log.contains("FirebaseRemoteConfig: Fetch failed for unknown reason"));
    EXPECT_EQ(listing(log), kDefaultListing);
    // The server is running, so a count of 0 shows that the fetch failed without sending a
    // request.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(RemoteConfigVariablesTest, EveryOutcomeEndsInExactlyOneCallbackOnTheMainThread) {
    struct Case {
        const char* name;
        std::function<void(tools::RemoteConfigDevServer&)> arrange;
        uint64_t timeoutMs;
        std::vector<std::string> lines;
        bool bannerOn;
    };
    // arrange runs after the component exists and just before the fetch. The malformed document
    // lacks its closing brace: although it says Banner_on is false, nothing is taken from it and
    // the default True stands. In the time-out case a 10,000 ms delay meets a 300 ms limit.
    const std::vector<Case> cases = {
        {"success",
         [](auto& s) {
             s.setDocumentText(R"({"Banner_on": false, "Interstitial_startCount": 7,
                                   "CommonDialog_contents": "{\"isDisplay\": true}"})");
         },
         5000,
         {"FirebaseRemoteConfig: Fetch completed successfully!",
          "FirebaseRemoteConfig: Remote data loaded and ready.", "Banner_on: False\n",
          "Interstitial_startCount: 7\n", "CommonDialog_contents: {\"isDisplay\": true}\n"},
         false},
        {"server down",
         [](auto& s) { s.stop(); },
         5000,
         {"FirebaseRemoteConfig: Fetch encountered an error.",
          "FirebaseRemoteConfig: Fetch failed for unknown reason", "Banner_on: True\n"},
         true},
        {"status 500",
         [](auto& s) { s.setStatus(500); },
         5000,
         {"FirebaseRemoteConfig: Fetch encountered an error.",
          "FirebaseRemoteConfig: Fetch failed for unknown reason"},
         true},
        {"malformed JSON",
         [](auto& s) { s.setDocumentText(R"({"Banner_on": false)"); },
         5000,
         {"FirebaseRemoteConfig: Fetch encountered an error.",
          "FirebaseRemoteConfig: Fetch failed for unknown reason", "Banner_on: True\n"},
         true},
        {"time-out",
         [](auto& s) { s.setDelayMs(10'000); },
         300,
         {"FirebaseRemoteConfig: Fetch encountered an error.",
          "FirebaseRemoteConfig: Fetch failed for unknown reason"},
         true},
        {"throttled",
         [](auto& s) { s.setThrottled(true, 600); },
         5000,
         {"FirebaseRemoteConfig: Fetch encountered an error.",
          "FirebaseRemoteConfig: Fetch throttled until "},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case arranged, and starting again matters after the case that
        // stopped the server. The client is installed afterwards because it takes the address at
        // that point.
        server.reset();
        ASSERT_TRUE(server.start());
        installClient(std::nullopt, c.timeoutMs);
        world = std::make_unique<engine::World>();
        // Templates belong to one world, so each new world needs them registered again before
        // create().
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
        auto* v = create();
        ASSERT_NE(v, nullptr);
        c.arrange(server);

        engine::LogCapture log;
        auto o = fetch(*v, log);
        expectOnce(o);
        for (auto& l : c.lines) EXPECT_TRUE(log.contains(l)) << l;
        EXPECT_EQ(v->Banner_on(), c.bannerOn);
        if (std::string(c.name) == "throttled") {
            // The expected text is built from the client's own end time, converted to local time,
            // because the moment differs from run to run.
            auto end = rc::RemoteConfigClient::shared()->info().throttledEndTime;
            EXPECT_TRUE(log.contains(
                "FirebaseRemoteConfig: Fetch throttled until " +
                engine::WallClock::format(engine::WallClock::toLocal(end), "yyyy-MM-dd HH:mm:ss")));
        }
        world.reset();
        // Without this the False stored by the success case would be read by the failing cases
        // after it, which expect the default True.
        std::filesystem::remove(dir / rc::RemoteConfigClient::kDefaultFileName);
    }
}

TEST_F(RemoteConfigVariablesTest, AKeyOfTheWrongTypeReadsItsDefault) {
    // The conversions differ by value: "maybe" is no boolean and 2.5 no integer, so those two fall
    // back to True and 3, while 0 reads as False and the string "9" as 9. The object comes back as
    // compact text, without the space after its colon.
    server.setDocumentText(R"({"Banner_on": "maybe", "Interstitial_startCount": 2.5,
                               "Interstitial_on": 0, "ReviewRequest_endCount": "9",
                               "CommonDialog_contents": {"isDisplay": true}})");
    installClient();
    auto* v = create();
    engine::LogCapture log;
    expectOnce(fetch(*v, log));
    EXPECT_TRUE(v->Banner_on());
    EXPECT_EQ(v->Interstitial_startCount(), 3);
    EXPECT_FALSE(v->Interstitial_on());
    EXPECT_EQ(v->ReviewRequest_endCount(), 9);
    EXPECT_EQ(v->CommonDialog_contents(), R"({"isDisplay":true})")
        << "a JSON object arrives as its text";
    EXPECT_TRUE(log.contains("Banner_on: True\nBanner_adaptive"));
}

TEST_F(RemoteConfigVariablesTest, AnEmptyCallbackIsAllowed) {
    server.setDocumentText(R"({"Interstitial_retryInterval": 80})");
    installClient();
    auto* v = create();
    engine::LogCapture log;
    v->Fetch({});
    // There is no callback to wait for, so the fetched value appearing in the log marks the end.
    // 80 differs from the default of 50, so the defaults alone cannot end the loop early.
    for (int i = 0; i < 20'000 && !log.contains("Interstitial_retryInterval: 80\n"); ++i) {
        world->step();
        std::this_thread::sleep_for(1ms);
    }
    for (int i = 0; i < 5; ++i) world->step();
    EXPECT_TRUE(log.contains("Interstitial_retryInterval: 80\n"));
    EXPECT_FALSE(v->FetchEnd);
    EXPECT_EQ(v->Interstitial_retryInterval(), 80);
}

TEST_F(RemoteConfigVariablesTest, DebugBuildsIgnoreTheCacheWithAThreeSecondTimeOut) {
    server.setDocumentText(R"({"ReviewRequest_startCount": 4})");
    installClient();
    {
        // The block keeps this pointer from outliving its world, which is replaced right after it.
        auto* v = create();
        engine::LogCapture log;
        expectOnce(fetch(*v, log));
        EXPECT_EQ(server.requestCount(), 1);
        expectOnce(fetch(*v, log));
        EXPECT_EQ(server.requestCount(), 1) << "a release build is answered from the cache";
        EXPECT_FALSE(log.contains("debug mode version check"));
    }
    world = std::make_unique<engine::World>();
    Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
    // Set before create(), so that the new component comes up as a debug build.
    Tamsel::Quillo14::GameManager::testMode = true;
    auto* v = create();
    ASSERT_TRUE(v->isDebugBuild);
    engine::LogCapture log;
    expectOnce(fetch(*v, log));
    EXPECT_TRUE(log.contains("FirebaseRemoteConfig: debug mode version check"));
    // The client and its fresh cache are the same as before, so the count can rise from 1 to 2
    // only if the cache was passed over.
    EXPECT_EQ(server.requestCount(), 2);
    auto settings = rc::RemoteConfigClient::shared()->configSettings();
    // The component has replaced the 5000 ms given by installClient. The minimum interval stays at
    // its default, so skipping the cache does not come from a changed setting.
    EXPECT_EQ(settings.fetchTimeoutInMilliseconds, 3000u);
    EXPECT_TRUE(settings.isDeveloperMode);
    EXPECT_EQ(settings.minimumFetchIntervalInMilliseconds,
              rc::ConfigSettings::kDefaultMinimumFetchIntervalMs);
    EXPECT_EQ(v->ReviewRequest_startCount(), 4);
}

TEST_F(RemoteConfigVariablesTest, ActivatedValuesAreReadOnTheNextLaunchBeforeAnyFetch) {
    server.setDocumentText(R"({"TrackingPermissionDialog_type": 2})");
    installClient();
    engine::LogCapture log;
    expectOnce(fetch(*create(), log));
    // A new world and a new client on the same storage file stand in for a restart. The 2 read
    // below can come only from that file: the default is 0 and no fetch is made.
    world = std::make_unique<engine::World>();
    Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
    installClient("");  // the next launch, with no server at all
    EXPECT_EQ(create()->TrackingPermissionDialog_type(), 2);
}

TEST_F(RemoteConfigVariablesTest, ASecondInstanceDestroysItselfAndTheFirstStaysTheSingleton) {
    installClient("");
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), nullptr);
    auto* first = create();
    // The Ref turns false once its object is gone. It still holds right after instantiate, as the
    // extra instance disappears during the next step.
    engine::Ref<engine::GameObject> second(world->instantiate(
        "FirebaseRemoteConfigVariables", {0, 0, 0}, "FirebaseRemoteConfigVariables"));
    ASSERT_TRUE(second);
    world->step();
    EXPECT_FALSE(second);
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), first);
    EXPECT_EQ(first->mainContext, &world->mainThread());
    // Destroying the holder must also clear the singleton, so that Instance() does not return a
    // dead object.
    world->destroy(&first->gameObject());
    world->step();
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), nullptr);
}

TEST_F(RemoteConfigVariablesTest, AComponentDestroyedDuringAFetchIsNeverCalledBack) {
    // The delay keeps the fetch under way while the component is destroyed.
    server.setDelayMs(300);
    installClient();
    auto* v = create();
    int calls = 0;
    v->Fetch([&] { ++calls; });
    world->destroy(&v->gameObject());
    world->step();
    rc::RemoteConfigClient::install(nullptr);  // the last holder: ends the fetch now
    // Gives anything still queued for the main thread a chance to run, so a stray callback would
    // show up in the count.
    for (int i = 0; i < 5; ++i) world->step();
    EXPECT_EQ(calls, 0);
}

TEST_F(RemoteConfigVariablesTest, AHolderWithoutClientOrContextStillCallsBackOnceOnTheMainThread) {
    installClient("");
    struct Case {
        const char* name;
        std::function<FirebaseRemoteConfigVariables*()> make;
    };
    const Case cases[] = {
        {"a second copy, destroying itself",
         [&] {
             // Takes the singleton's place first, so that the next object is the surplus one. That
             // one is fetched through getComponent because Instance() would give the first, and it
             // is still alive because no step has run yet.
             create();
             auto* copy = world->instantiate("FirebaseRemoteConfigVariables", {0, 0, 0},
                                             "FirebaseRemoteConfigVariables");
             return copy->getComponent<FirebaseRemoteConfigVariables>();
         }},
        {"one that never woke",
         [&] {
             auto* obj = world->createObject("Asleep");
             // Must come before addComponent: on an inactive object the component does not wake.
             obj->setActive(false);
             return obj->addComponent<FirebaseRemoteConfigVariables>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the singleton left by the first case is not there for the
        // second. The lambdas capture by reference and so use this new world.
        world = std::make_unique<engine::World>();
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
        auto* v = c.make();
        ASSERT_NE(v, nullptr);
        int calls = 0;
        bool onMain = false;
        const auto mainThread = std::this_thread::get_id();
        v->Fetch([&] {
            ++calls;
            onMain = std::this_thread::get_id() == mainThread;
        });
        EXPECT_EQ(calls, 0) << "never from inside Fetch";
        // The callback may arrive only through these steps, once, although neither component was
        // set up as the working singleton.
        for (int i = 0; i < 5; ++i) world->step();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(onMain);
    }
}
