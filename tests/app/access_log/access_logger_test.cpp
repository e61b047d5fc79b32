// The access logger against a local stand-in of the maker's web host, on the virtual clock.
#include <chrono>
#include <regex>
#include <thread>

#include "app/core/BuildConfig.h"
#include "app/services/access_log/AccessLoggerPlatformUtility.h"
#include "app/services/access_log/RuntimeInitializer.h"
#include "app/services/access_log/TamselAccessLogger.h"
#include "engine/web/WebRequestSystem.h"
#include "sdk/bridge/JavaClassBuilder.h"
#include "sdk/bridge/JavaRegistry.h"
#include "sdk/bridge/ScopedJavaClass.h"
#include "sdk/bridge/ScopedJavaFault.h"
#include "sdk/bridge/TamselAccessLogUtility.h"
#include "tests/app/services/ServicesFixture.h"
#include "tools/devserver/AccessLogDevServer.h"

using Tamsel::Helper::TamselAccessLogger::AccessLoggerPlatformUtility;
using Tamsel::Helper::TamselAccessLogger::RuntimeInitializer;
using Tamsel::Helper::TamselAccessLogger::TamselAccessLogger;
using Tamsel::Quillo14::BuildConfig;
using namespace std::chrono_literals;
using engine::WallClock;

namespace {

constexpr const char* kPrefKey = "prefKeySendLogInterval";

class AccessLoggerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        savedConfig = BuildConfig::current();
        ASSERT_TRUE(server.start());
        setHost(server.host());
        world->addSystem<engine::WebRequestSystem>(*world);
        sdk::bridge::TamselAccessLogUtility::define(dir);
        RuntimeInitializer::RegisterTemplate(*world);
        auto p = engine::Device::profile();
        p.systemLanguage = "Japanese";
        p.platform = "Android";
        engine::Device::setProfile(p);
    }
    void TearDown() override {
        ServicesFixture::TearDown();  // the world (and its web worker) goes first
        server.stop();
        BuildConfig::setCurrent(savedConfig);
        sdk::bridge::JavaRegistry::shared().undefine(
            sdk::bridge::TamselAccessLogUtility::kClassName);
    }
    static void setHost(const std::string& host) {
        auto c = BuildConfig::current();
        c.webHost = host;
        BuildConfig::setCurrent(c);
    }
    // What the start-up initializer makes; its first frame has not run yet.
    TamselAccessLogger* create() {
        RuntimeInitializer::InitializeBeforeSceneLoad(*world);
        return world->findObjectOfType<TamselAccessLogger>();
    }
    // Steps frames until the web worker has nothing left and the server has seen `count`
    // requests (the short pauses only yield the CPU to the worker and the server), within a
    // generous bound of about 30 s.
    void settle(size_t count) {
        auto* web = world->system<engine::WebRequestSystem>();
        for (int i = 0; i < 60'000; ++i) {
            world->step();
            if (web->inFlight() == 0 && server.requests().size() >= count) break;
            std::this_thread::sleep_for(500us);
        }
        world->step();
    }
    std::string stored() const {
        return engine::PrefsStore::shared().getString(kPrefKey, "<absent>");
    }
    std::string formatted(WallClock::TimePoint t) const {
        return WallClock::format(WallClock::toLocal(t), "yyyyMMddHHmmssfff");
    }

    tools::AccessLogDevServer server;
    BuildConfig savedConfig;
};

// A PackageInfo whose versionCode is 12, for the exact request text.
sdk::bridge::JavaClassDefinition packageInfoWithCode12() {
    return sdk::bridge::JavaClassBuilder<>("android.content.pm.PackageInfo")
        .field("versionCode", [](sdk::bridge::JavaPeer&) { return sdk::bridge::JavaValue(12); })
        .build();
}

// Replaces the helper class with fixed answers. The lambdas hold their own copies of the strings,
// so the definition can outlive this call.
sdk::bridge::JavaClassDefinition helperAnswering(std::string id, std::string country) {
    return sdk::bridge::JavaClassBuilder<>(sdk::bridge::TamselAccessLogUtility::kClassName)
        .staticMethod("getUserId",
                      [id](const sdk::bridge::JavaArgs&) { return sdk::bridge::JavaValue(id); })
        .staticMethod(
            "getCountry",
            [country](const sdk::bridge::JavaArgs&) { return sdk::bridge::JavaValue(country); })
        .build();
}

}  // namespace

TEST_F(AccessLoggerTest, FirstLaunchSendsFromTheFirstFrameAndStoresTheTime) {
    // Capturing starts before create(), or the initializer's own line would be missed.
    engine::LogCapture log;
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    auto* logger = create();
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(
        log.contains("TamselAccessLogger RuntimeInitializer::InitializeBeforeSceneLoad() called."));
    EXPECT_EQ(logger->gameObject().scene(), &world->dontDestroyScene());
    EXPECT_EQ(stored(), "<absent>") << "nothing before the first frame";
    // Read before any frame runs, as the reference for the stored time checked below.
    const auto launched = world->wallClock().now();
    settle(1);
    ::unsetenv("LC_ALL");

    auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/apps_settings/and/ad/Quillo14JP");
    std::smatch m;
    // The country "US" comes from the LC_ALL value set above; the id and version code are captured
    // and compared with their sources.
    ASSERT_TRUE(std::regex_match(got[0].query, m, std::regex("([0-9a-f]{32})&US&([0-9]+)")))
        << got[0].query;
    EXPECT_EQ(m[1], sdk::bridge::TamselAccessLogUtility::userId(dir));
    EXPECT_EQ(m[2], std::to_string(engine::Device::appVersionCode()));

    // Stored on disk, 17 digits of local time, before the request went out.
    engine::PrefsStore reopened(dir / "prefs.json");
    std::string text = reopened.getString(kPrefKey);
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{17}"))) << text;
    auto parsed = WallClock::parseExact(text, "yyyyMMddHHmmssfff");
    ASSERT_TRUE(parsed);
    // The tolerance covers the few frames that may pass between reading the clock and the logger
    // storing its time.
    EXPECT_LT(std::chrono::abs(WallClock::fromLocal(*parsed) - launched), 100ms);

    const std::string request = server.host() + got[0].path + "?" + got[0].query;
    auto lines = log.lines();
    // Gives the index of the first matching line, or lines.size() when there is none. The strict
    // chain below ends with a check that "OK" was found, which proves the earlier lines are
    // present too.
    auto at = [&](const std::string& s) {
        return std::find(lines.begin(), lines.end(), s) - lines.begin();
    };
    EXPECT_LT(at("SendLog"), at(request));
    EXPECT_LT(at(request), at("Response Code:200"));
    EXPECT_LT(at("Response Code:200"), at("OK"));
    EXPECT_LT(at("OK"), static_cast<long>(lines.size()));
}

TEST_F(AccessLoggerTest, RequestTextIsAddressIdCountryAndVersionCodeAsGiven) {
    // Both overrides must be in place before the logger's first frame, which builds the request
    // text from them.
    sdk::bridge::ScopedJavaClass info(packageInfoWithCode12());
    sdk::bridge::ScopedJavaClass helper(helperAnswering("A", "B"));
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogApp(), "12");
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogDevice(), "");
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogSystem(), "");
    engine::LogCapture log;
    create();
    settle(1);
    EXPECT_TRUE(log.contains(server.host() + "/apps_settings/and/ad/Quillo14JP?A&B&12"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].query, "A&B&12");
}

TEST_F(AccessLoggerTest, AddressByLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "/apps_settings/and/ad/Quillo14JP"},
        {"English", "/apps_settings/and/ad/Quillo14EN"},
        {"French", "/apps_settings/and/ad/Quillo14EN"},
        {"japanese", "/apps_settings/and/ad/Quillo14EN"},
    };
    // Counts the launch request too, so the four languages bring the total to five.
    size_t sent = 0;
    auto* logger = create();
    settle(++sent);
    for (auto [language, path] : cases) {
        SCOPED_TRACE(language);
        auto p = engine::Device::profile();
        p.systemLanguage = language;
        engine::Device::setProfile(p);
        // Puts each send 61 minutes after the one before, past the hour that checkInterval() asks
        // for.
        world->wallClock().moveBy(61min);
        logger->SendLog();
        settle(++sent);
        ASSERT_EQ(server.requests().size(), sent);
        EXPECT_EQ(server.requests().back().path, path);
    }
    // The iOS addresses are defined beside the Android pair.
    const std::string h = server.host();
    EXPECT_EQ(TamselAccessLogger::kPhoneAdFlagURL_JP(), h + "/apps_settings/ipn/ad/Quillo14JP");
    EXPECT_EQ(TamselAccessLogger::kPhoneAdFlagURL_EN(), h + "/apps_settings/ipn/ad/Quillo14EN");
    EXPECT_EQ(TamselAccessLogger::kPadAdFlagURL_JP(), h + "/apps_settings/ipa/ad/Quillo14PadJP");
    EXPECT_EQ(TamselAccessLogger::kPadAdFlagURL_EN(), h + "/apps_settings/ipa/ad/Quillo14PadEN");
}

TEST_F(AccessLoggerTest, IntervalRule) {
    auto* logger = create();
    // Now on a whole millisecond, as the stored times are, so the edge cases fall exactly on
    // the hour: an elapsed time of 60 minutes is 60.0, not a hair more.
    auto& wall = world->wallClock();
    const auto aligned = std::chrono::floor<std::chrono::milliseconds>(wall.now());
    wall.setStart(aligned);
    const auto run = wall.now() - aligned;
    wall.setStart(aligned - (run - std::chrono::floor<std::chrono::milliseconds>(run)));
    const auto now = wall.now();
    ASSERT_EQ(now, std::chrono::floor<std::chrono::milliseconds>(now));
    struct Case {
        const char* what;
        std::optional<std::string> storedValue;
        bool sends;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, true},
        {"empty value", std::string(), true},
        {"59 min 59 s ago", formatted(now - 59min - 59s), false},
        {"59 min 59.999 s ago", formatted(now - 60min + 1ms), false},
        {"60 min ago, to the millisecond", formatted(now - 60min), true},
        {"60 min 0.001 s ago", formatted(now - 60min - 1ms), true},
        {"a day ago", formatted(now - 24h), true},
        {"just now", formatted(now), false},
        {"clock set back 30 min", formatted(now + 30min), false},
        {"23 h ahead", formatted(now + 23h), false},
        {"25 h ahead: a wrong clock", formatted(now + 25h), true},
        {"not a time", std::string("yesterday"), true},
        {"16 digits", formatted(now - 10min).substr(0, 16), true},
        {"month 13", std::string("20261324101010000"), true},
        {"time and text", formatted(now - 10min) + "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& prefs = engine::PrefsStore::shared();
        if (c.storedValue)
            prefs.setString(kPrefKey, *c.storedValue);
        else
            prefs.deleteKey(kPrefKey);
        prefs.save();
        EXPECT_EQ(logger->checkInterval(), c.sends);
        if (c.sends) {
            EXPECT_EQ(stored(), formatted(now));
            engine::PrefsStore reopened(dir / "prefs.json");
            EXPECT_EQ(reopened.getString(kPrefKey), formatted(now)) << "saved at once";
        } else {
            EXPECT_EQ(stored(), *c.storedValue) << "nothing stored";
        }
    }
}

TEST_F(AccessLoggerTest, ResumeSendsOnlyOnceAnHourHasPassed) {
    auto* logger = create();
    // This resume comes before the first frame, so two triggers meet at launch and must still
    // yield one request.
    logger->onApplicationPause(false);  // the engine's first resume report, right at launch
    settle(1);
    EXPECT_EQ(server.requests().size(), 1u);

    world->applicationPause(true);
    world->applicationPause(false);
    // The total of 1 is already met, so this waits on the in-flight count; a request wrongly
    // started by the resume would raise the total.
    settle(1);
    EXPECT_EQ(server.requests().size(), 1u) << "same hour";

    world->wallClock().moveBy(59min);
    world->applicationPause(true);
    EXPECT_EQ(server.requests().size(), 1u) << "pausing sends nothing";
    world->applicationPause(false);
    settle(1);
    EXPECT_EQ(server.requests().size(), 1u) << "59 minutes";

    // Brings the clock to 60 minutes after the launch send, the first moment at which a resume may
    // send again.
    world->wallClock().moveBy(1min);
    world->applicationPause(false);
    settle(2);
    EXPECT_EQ(server.requests().size(), 2u) << "60 minutes";
}

TEST_F(AccessLoggerTest, ADayOfResumesEveryTenMinutesSendsAtMostOnceAnHour) {
    create();
    settle(1);
    // 143 resumes follow the launch. Every sixth one completes an hour, at 60, 120, ... 1380
    // minutes, which makes 23 sends, and the launch makes 24.
    for (int i = 1; i < 6 * 24; ++i) {  // resumes at 10, 20, ... 1430 minutes
        world->wallClock().moveBy(10min);
        world->applicationPause(true);
        world->applicationPause(false);
        // Gives a request started by this resume a frame before the clock jumps again.
        world->step();
    }
    settle(24);
    auto got = server.requests();
    EXPECT_EQ(got.size(), 24u);
}

TEST_F(AccessLoggerTest, AnswersAndFailuresAreOnlyLogged) {
    auto* logger = create();
    settle(1);
    engine::LogCapture log;

    server.setStatus(500);
    world->wallClock().moveBy(61min);
    logger->SendLog();
    settle(2);
    EXPECT_TRUE(log.contains("Response Code:500"));

    // Longer than what is logged: its start is logged, with its size.
    server.setStatus(0);
    server.setBodyBytes(3000);
    world->wallClock().moveBy(61min);
    logger->SendLog();
    settle(3);
    auto lines = log.lines();
    auto big = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("xxxx") != std::string::npos;
    });
    ASSERT_NE(big, lines.end());
    EXPECT_LE(big->size(), TamselAccessLogger::kLoggedBodyBytes + 40);
    EXPECT_NE(big->find("(3000 bytes)"), std::string::npos);

    // Longer than the request's limit: the transfer ends there, and nothing of it is kept.
    log.clear();
    server.setBodyBytes(10 << 20);
    world->wallClock().moveBy(61min);
    logger->SendLog();
    settle(3);
    EXPECT_TRUE(log.contains("body longer than 4096 bytes"));
    for (const auto& l : log.lines()) EXPECT_EQ(l.find("xxxx"), std::string::npos) << l.size();

    // A host that refuses: the error text is logged and the hour still counts.
    server.stop();
    log.clear();
    world->wallClock().moveBy(61min);
    const auto sentAt = world->wallClock().now();
    logger->SendLog();
    settle(3);
    EXPECT_TRUE(log.contains("Couldn't connect to server")) << "no error text";
    EXPECT_FALSE(log.contains("Response Code:"));
    EXPECT_EQ(stored(), formatted(sentAt));
    EXPECT_FALSE(logger->checkInterval());
}

TEST_F(AccessLoggerTest, ASilentHostNeverHoldsUpTheFrames) {
    server.setDelayMs(60'000);  // accepts, never answers in time
    engine::LogCapture log;
    create();
    auto* web = world->system<engine::WebRequestSystem>();
    for (int i = 0; i < 30'000 && server.requests().empty(); ++i) {
        world->step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.requests().size(), 1u);
    const auto before = world->time().frameCount;
    world->advance(5.0f);  // five seconds of frames while the request waits
    EXPECT_GE(world->time().frameCount - before, 299u);
    EXPECT_EQ(web->inFlight(), 1u);
    EXPECT_FALSE(log.contains("Response Code:"));
    EXPECT_EQ(TamselAccessLogger::CONNECTION_TIMEOUT, 10);
    // The world goes with the request still out; nothing completes into it.
}

TEST_F(AccessLoggerTest, TheTenSecondTimeOutEndsASilentHostsRequest) {
    server.setDelayMs(60'000);  // accepts, never answers in time
    engine::LogCapture log;
    auto* logger = create();
    auto* web = world->system<engine::WebRequestSystem>();
    // The time-out runs on real time in the web worker: frames are stepped until the request
    // has ended, within a bound far below the host's minute of silence.
    const auto giveUp = std::chrono::steady_clock::now() + 40s;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < giveUp) {
        world->step();
        ended = !server.requests().empty() && web->inFlight() == 0;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ended) << "the request was still out after 40 s";
    world->step();
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(log.contains("Response Code:"));
    // curl's own words, with how long it waited: never less than the ten seconds asked for.
    std::smatch m;
    bool found = false;
    for (const std::string& line : log.lines())
        if (std::regex_search(line, m, std::regex("timed out after ([0-9]+) milliseconds"))) {
            found = true;
            EXPECT_GE(std::stol(m[1].str()), TamselAccessLogger::CONNECTION_TIMEOUT * 1000L);
        }
    EXPECT_TRUE(found) << "no time-out in the log";
    // The hour counts from the send, so nothing is sent again at once.
    EXPECT_FALSE(logger->checkInterval());
}

TEST_F(AccessLoggerTest, NoWebHostSendsNothingButTheRuleStillHolds) {
    // Must come before create(), because the first frame already tries to send.
    setHost("");
    engine::LogCapture log;
    create();
    settle(0);
    // Extra frames give a wrongly sent request the chance to show up before the server is checked.
    for (int i = 0; i < 20; ++i) world->step();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(
        log.contains("TamselAccessLogger: no web host in the build settings, nothing sent"));
    EXPECT_TRUE(std::regex_match(stored(), std::regex("[0-9]{17}")));
}

TEST_F(AccessLoggerTest, AFailingJavaHelperStopsThatSendOnly) {
    auto* logger = create();
    {
        // The fault lasts until the end of this block. The logger exists already, but its first
        // frame runs inside the block, so the launch send is the one that fails.
        sdk::bridge::ScopedJavaFault fault(sdk::bridge::TamselAccessLogUtility::kClassName,
                                           "getUserId");
        engine::LogCapture log;
        settle(0);
        for (int i = 0; i < 20; ++i) world->step();
        EXPECT_TRUE(server.requests().empty());
        EXPECT_TRUE(
            log.contains("TamselAccessLogger: java.lang.RuntimeException: injected failure"));
        EXPECT_TRUE(std::regex_match(stored(), std::regex("[0-9]{17}"))) << "counts as sent";
    }
    // The failed send stored its time, so the clock has to pass the hour before another can go
    // out.
    world->wallClock().moveBy(61min);
    logger->SendLog();
    settle(1);
    // The total is 1, not 2, because the failed launch send never reached the server.
    EXPECT_EQ(server.requests().size(), 1u) << "the next hour sends again";
}
