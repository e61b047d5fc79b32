#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/MainThreadContext.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tools/devserver/RemoteConfigDevServer.h"

using namespace sdk::remote_config;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A wall clock the test moves by hand (read from the test thread only, but atomic anyway).
struct ManualClock {
    std::atomic<int64_t> ms{1'700'000'000'000};
    // The returned function holds a pointer to this clock, so the clock must outlive the client
    // that reads it. It does here, as clients are locals of a test body and the clock belongs to
    // the fixture.
    std::function<RemoteConfigOptions::TimePoint()> fn() {
        return
            [this] { return RemoteConfigOptions::TimePoint(std::chrono::milliseconds(ms.load())); };
    }
    RemoteConfigOptions::TimePoint now() const {
        return RemoteConfigOptions::TimePoint(std::chrono::milliseconds(ms.load()));
    }
    void advance(std::chrono::milliseconds d) { ms += d.count(); }
};

class RemoteConfigClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setDocumentText(
            R"({"Banner_on": false, "Count": 5, "Text": "hi", "Nested": {"a": 1}, "Gone": null})");
        ASSERT_TRUE(server.start());
    }
    void TearDown() override { server.stop(); }
    RemoteConfigOptions options(std::string address = {}) {
        RemoteConfigOptions o;
        o.address = address.empty() ? server.address() : address;
        o.storageFile = dir / RemoteConfigClient::kDefaultFileName;
        o.clock = clock.fn();
        o.settings.fetchTimeoutInMilliseconds = 5000;
        return o;
    }
    std::unique_ptr<RemoteConfigClient> client(RemoteConfigOptions o) {
        auto c = std::make_unique<RemoteConfigClient>(std::move(o));
        c->setDefaultsAsync(
            {{"Banner_on", true}, {"Count", int64_t{3}}, {"Text", std::string("default")}});
        return c;
    }
    static void finish(const Task<>& t) { ASSERT_TRUE(t.wait(10s)) << "fetch did not finish"; }

    q14test::TempDir tmp{"rc"};
    fs::path dir = tmp.path();
    ManualClock clock;
    tools::RemoteConfigDevServer server;
};

}  // namespace

TEST_F(RemoteConfigClientTest, WithNoAddressAFetchFailsAtOnceAndDefaultsApply) {
    RemoteConfigOptions o = options();
    o.address.clear();
    auto c = client(o);
    Task<> t = c->fetchAsync();
    EXPECT_TRUE(t.isFaulted());  // already finished on return
    EXPECT_EQ(c->info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(c->info().lastFetchFailureReason, FetchFailureReason::Error);
    // Nothing was fetched, so there is nothing to activate and reads go to the defaults. "Unknown"
    // is not among those either and reports Static.
    EXPECT_FALSE(c->activateAsync().result());
    EXPECT_TRUE(c->getValue("Banner_on").booleanValue());
    EXPECT_EQ(c->getValue("Count").source(), ValueSource::Default);
    EXPECT_EQ(c->getValue("Unknown").source(), ValueSource::Static);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(RemoteConfigClientTest, FetchedValuesApplyOnlyOnceActivatedAndSurviveARestart) {
    {
        // The block destroys this client before a second one opens the same storage file.
        auto c = client(options());
        Task<> t = c->fetchAsync();
        finish(t);
        EXPECT_TRUE(t.isCompletedSuccessfully()) << t.error();
        EXPECT_EQ(c->info().lastFetchStatus, LastFetchStatus::Success);
        EXPECT_EQ(c->info().fetchTime, clock.now());
        EXPECT_TRUE(c->getValue("Banner_on").booleanValue()) << "not active before activation";

        EXPECT_TRUE(c->activateAsync().result());
        EXPECT_FALSE(c->activateAsync().result()) << "nothing new to activate";
        EXPECT_FALSE(c->getValue("Banner_on").booleanValue());
        EXPECT_EQ(c->getValue("Count").longValue(), 5);
        EXPECT_EQ(c->getValue("Count").source(), ValueSource::Remote);
        // Objects are kept as compact JSON text, so the space after the colon in the served
        // document is gone.
        EXPECT_EQ(c->getValue("Nested").stringValue(), R"({"a":1})");
        EXPECT_THROW(c->getValue("Text").booleanValue(), ConfigValueError);
        // "Gone" is null in the document and has no default, so it reads like an unknown key.
        EXPECT_EQ(c->getValue("Gone").source(), ValueSource::Static);
    }
    // client() sets the defaults again, yet the stored active values win over them.
    auto again = client(options());
    EXPECT_FALSE(again->getValue("Banner_on").booleanValue());
    EXPECT_EQ(again->getValue("Text").stringValue(), "hi");
    EXPECT_EQ(again->info().lastFetchStatus, LastFetchStatus::Success);
    // The fetch is still fresh after the restart: answered from the cache.
    finish(again->fetchAsync());
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(RemoteConfigClientTest, FetchesInsideTheMinimumIntervalAreServedFromTheCache) {
    auto o = options();
    // With a 60 s interval, the plain fetch at 59 s makes no request and the forced one at the
    // same moment makes the second. Another 61 s on, the data is too old whichever fetch it is
    // counted from, so the plain fetch makes the third.
    o.settings.minimumFetchIntervalInMilliseconds = 60'000;
    auto c = client(o);
    finish(c->fetchAsync());
    server.setDocumentText(R"({"Count": 9})");
    clock.advance(59s);
    Task<> cached = c->fetchAsync();
    // There is no finish() before this check: an answer from the cache is complete on return.
    EXPECT_TRUE(cached.isCompletedSuccessfully());
    EXPECT_EQ(server.requestCount(), 1);

    finish(c->fetchAsync(0ms));  // a zero expiry always asks the server
    EXPECT_EQ(server.requestCount(), 2);
    clock.advance(61s);
    finish(c->fetchAsync());
    EXPECT_EQ(server.requestCount(), 3);
    c->activateAsync();
    EXPECT_EQ(c->getValue("Count").longValue(), 9);
}

TEST_F(RemoteConfigClientTest, ServerFailuresFaultTheFetchAndKeepTheActiveValues) {
    struct Case {
        const char* name;
        std::function<void(tools::RemoteConfigDevServer&)> arrange;
        // Only the time-out row shortens this: 200 ms against a server delay of 5000 ms, so the
        // client gives up long before an answer.
        uint64_t timeoutMs;
    };
    const Case cases[] = {
        {"status 500", [](auto& s) { s.setStatus(500); }, 5000},
        {"malformed JSON", [](auto& s) { s.setDocumentText(R"({"Count": 7,)"); }, 5000},
        {"not an object", [](auto& s) { s.setDocumentText(R"([{"Count": 7}])"); }, 5000},
        {"time-out", [](auto& s) { s.setDelayMs(5000); }, 200},
        {"server down", [](auto& s) { s.stop(); }, 5000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row gets an empty store, a reset server and a new client, so neither active values
        // nor a failure carry over from the row before.
        fs::remove_all(dir);
        server.reset();
        server.setDocumentText(R"({"Count": 5})");
        ASSERT_TRUE(server.start());
        auto o = options();
        o.settings.fetchTimeoutInMilliseconds = k.timeoutMs;
        auto c = client(o);
        finish(c->fetchAsync(0ms));
        c->activateAsync();
        ASSERT_EQ(c->getValue("Count").longValue(), 5);

        // The baseline of 5 is active by now. Both bad documents carry 7, so reading 5 at the end
        // shows that no part of them got through.
        k.arrange(server);
        Task<> t = c->fetchAsync(0ms);
        finish(t);
        EXPECT_TRUE(t.isFaulted());
        EXPECT_FALSE(t.error().empty());
        EXPECT_EQ(c->info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(c->info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_FALSE(c->activateAsync().result());
        EXPECT_EQ(c->getValue("Count").longValue(), 5);
        // The next row starts the server anew. In the "server down" row this is the second stop,
        // which stop() has to allow.
        server.stop();
    }
}

TEST_F(RemoteConfigClientTest, A429ThrottlesUntilItsRetryAfterWithoutAskingAgain) {
    auto c = client(options());
    server.setThrottled(true, 120);
    // The clock moves only through advance(), so the end can be compared exactly: 120 s after this
    // moment.
    const auto started = clock.now();
    Task<> t = c->fetchAsync(0ms);
    finish(t);
    EXPECT_TRUE(t.isFaulted());
    auto info = c->info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, started + 120s);

    // The server would answer normally from here on, so the next fault can only come from the end
    // time the client remembers. A zero expiry does not get round it.
    server.setThrottled(false);
    clock.advance(119s);
    EXPECT_TRUE(c->fetchAsync(0ms).isFaulted());
    EXPECT_EQ(server.requestCount(), 1) << "a throttled fetch must not reach the server";
    EXPECT_EQ(c->info().lastFetchFailureReason, FetchFailureReason::Throttled);

    // 119 s + 1 s lands exactly on throttledEndTime, and that moment already lets a fetch through.
    clock.advance(1s);
    Task<> after = c->fetchAsync(0ms);
    finish(after);
    EXPECT_TRUE(after.isCompletedSuccessfully());
}

TEST_F(RemoteConfigClientTest, A429WithoutRetryAfterThrottlesForTheDefaultSpan) {
    auto o = options();
    // setThrottled() gets no retry time below, so the end must come from this option: now + 30 s.
    o.defaultThrottle = 30s;
    auto c = client(o);
    server.setThrottled(true);
    finish(c->fetchAsync(0ms));
    EXPECT_EQ(c->info().throttledEndTime, clock.now() + 30s);
}

TEST_F(RemoteConfigClientTest, TooManyFetchesThrottleUnlessInDeveloperMode) {
    auto o = options();
    // Fetches at 0 and 1 min use up the window, so the one at 2 min is refused until first + 10
    // min. Advancing 8 min more reaches exactly that moment, and the next fetch passes.
    o.maxFetchesPerWindow = 2;
    o.fetchWindow = 10min;
    auto c = client(o);
    const auto first = clock.now();
    finish(c->fetchAsync(0ms));
    clock.advance(1min);
    finish(c->fetchAsync(0ms));
    clock.advance(1min);
    Task<> third = c->fetchAsync(0ms);
    EXPECT_TRUE(third.isFaulted());
    EXPECT_EQ(c->info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(c->info().throttledEndTime, first + 10min);
    EXPECT_EQ(server.requestCount(), 2);

    clock.advance(8min);  // the first fetch has left the window
    finish(c->fetchAsync(0ms));
    EXPECT_EQ(server.requestCount(), 3);

    // Starting from the current settings changes the flag alone. The three fetches that follow
    // share one clock time, which the limit of two would otherwise refuse.
    auto dev = c->configSettings();
    dev.isDeveloperMode = true;
    EXPECT_TRUE(c->setConfigSettingsAsync(dev).isCompletedSuccessfully());
    // Each fetch is finished before the next begins; one in flight would be joined and the count
    // would fall short of 6.
    for (int i = 0; i < 3; ++i) finish(c->fetchAsync(0ms));
    EXPECT_EQ(server.requestCount(), 6);
    EXPECT_EQ(c->info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigClientTest, ContinuationsRunOnTheWorkerOrThroughTheMainThreadContext) {
    server.setDelayMs(100);
    auto c = client(options());
    engine::MainThreadContext main;
    const auto testThread = std::this_thread::get_id();
    std::atomic<int> anyCalls{0}, mainCalls{0};
    std::atomic<bool> anyOnWorker{false}, sawPending{false};
    std::thread::id mainCallThread;

    Task<> t = c->fetchAsync(0ms);
    EXPECT_EQ(c->info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_TRUE(c->fetchAsync(0ms).sameAs(t)) << "a fetch in flight is joined, not repeated";
    t.continueWith([&](Task<> done) {
        anyOnWorker = std::this_thread::get_id() != testThread;
        sawPending = !done.isCompleted();
        ++anyCalls;
    });
    t.continueWithOnMainThread(main, [&](Task<>) {
        mainCallThread = std::this_thread::get_id();
        ++mainCalls;
    });
    finish(t);
    ASSERT_TRUE(q14test::waitUntil([&] { return main.pending() > 0; }));
    EXPECT_EQ(mainCalls, 0) << "nothing runs before the main thread drains";
    EXPECT_EQ(main.drain(), 1u);
    EXPECT_EQ(mainCalls, 1);
    EXPECT_EQ(mainCallThread, testThread);
    EXPECT_EQ(anyCalls, 1);
    EXPECT_TRUE(anyOnWorker);
    EXPECT_FALSE(sawPending);
    EXPECT_EQ(server.requestCount(), 1);

    int late = 0;
    t.continueWith([&](Task<>) { ++late; });  // attached after the end: runs at once, here
    EXPECT_EQ(late, 1);
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientCancelsAFetchInFlight) {
    server.setDelayMs(30'000);
    auto c = client(options());
    std::atomic<int> calls{0};
    Task<> t = c->fetchAsync(0ms);
    t.continueWith([&](Task<> done) {
        EXPECT_TRUE(done.isCanceled());
        ++calls;
    });
    ASSERT_TRUE(q14test::waitUntil([&] { return server.requestCount() > 0; }));
    c.reset();
    EXPECT_TRUE(t.isCanceled());
    EXPECT_EQ(calls, 1);
}

TEST_F(RemoteConfigClientTest, AnUnreadableStoreIsKeptAsideAndTheClientStartsEmpty) {
    fs::path file = dir / RemoteConfigClient::kDefaultFileName;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // client() reads it. Its closing braces are missing, and the 8 must not show up: 3 is the
    // default.
    std::ofstream(file) << "{\"active\": {\"Count\": \"8\"";
    auto c = client(options());
    EXPECT_EQ(c->getValue("Count").longValue(), 3);
    int kept = 0;  // as "<name>.broken-<UTC stamp>", so an earlier one is never replaced
    // rfind() from position 0 can match only at the start of the name, so this is a prefix test
    // whose result adds 0 or 1.
    for (auto& e : fs::directory_iterator(dir))
        kept += e.path().filename().string().rfind(file.filename().string() + ".broken-", 0) == 0;
    EXPECT_EQ(kept, 1);
    // Nothing usable was stored, so no earlier fetch counts as fresh and the server is asked; a
    // new store then appears under the plain name.
    finish(c->fetchAsync());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(RemoteConfigClientTest, AZeroFetchTimeOutIsRefused) {
    auto c = client(options());
    ConfigSettings s = c->configSettings();
    s.fetchTimeoutInMilliseconds = 0;
    // Refused settings leave the old ones in force, here the 5000 from options().
    EXPECT_TRUE(c->setConfigSettingsAsync(s).isFaulted());
    EXPECT_EQ(c->configSettings().fetchTimeoutInMilliseconds, 5000u);
}

TEST_F(RemoteConfigClientTest, OnlyWebAddressesAreFetched) {
    fs::path local = dir / "doc.json";
    // The file exists and holds a valid document, so fetching it would make Count 1 instead of the
    // default 3.
    std::ofstream(local) << R"({"Count": 1})";
    auto c = client(options("file://" + local.string()));
    Task<> t = c->fetchAsync(0ms);
    finish(t);
    EXPECT_TRUE(t.isFaulted());
    c->activateAsync();
    EXPECT_EQ(c->getValue("Count").longValue(), 3);
}
