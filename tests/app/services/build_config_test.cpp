#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/core/BuildConfig.h"
#include "tests/support/TempDir.h"

using Tamsel::Quillo14::BuildConfig;

TEST(BuildConfig, TheShippedFileHoldsTheBuiltInValues) {
    std::string error;
    auto shipped = BuildConfig::loadFile(BuildConfig::defaultFile(), &error);
    ASSERT_TRUE(shipped) << error;
    // Compares whole configs, so a default changed in the code must be changed in the shipped file
    // too, and the other way round.
    EXPECT_EQ(*shipped, BuildConfig::embedded());
    EXPECT_EQ(shipped->remoteConfigAddress, "") << "no remote address by default";
    EXPECT_EQ(shipped->bannerTestDevices.size(), 13u);
    ASSERT_EQ(shipped->interstitialTestDevices.size(), 12u);
    // The two device lists must not overlap: an interstitial id that also turns up among the 13
    // banner ids fails here.
    for (auto& id : shipped->interstitialTestDevices)
        EXPECT_NE(
            std::find(shipped->bannerTestDevices.begin(), shipped->bannerTestDevices.end(), id),
            shipped->bannerTestDevices.end());
}

TEST(BuildConfig, TheDevServerFileFetchesEveryLaunchFromTheLocalServer) {
    std::string error;
    // The dev server settings must sit in the same directory as the default file, because the path
    // is built from its parent.
    auto dev =
        BuildConfig::loadFile(BuildConfig::defaultFile().parent_path() / "devserver.json", &error);
    ASSERT_TRUE(dev) << error;
    EXPECT_EQ(dev->remoteConfigAddress, "http://127.0.0.1:8765/remote-config");
    EXPECT_EQ(dev->remoteConfigMinimumFetchIntervalMs, 0u);
}

TEST(BuildConfig, AFileMayGiveOnlySomeValues) {
    // Values are filled in member by member, not section by section: remoteConfig is present but
    // lacks its time-out, which still comes out as 60,000 ms beside the given interval of 1000.
    auto c =
        BuildConfig::parse(R"({"remoteConfig": {"address": "http://127.0.0.1:8765/remote-config",
                                                     "minimumFetchIntervalMs": 1000},
                                    "webHost": "https://apps.example.org"})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->remoteConfigAddress, "http://127.0.0.1:8765/remote-config");
    EXPECT_EQ(c->remoteConfigMinimumFetchIntervalMs, 1000u);
    EXPECT_EQ(c->remoteConfigFetchTimeoutMs, 60'000u);
    EXPECT_EQ(c->webHost, "https://apps.example.org");
    EXPECT_EQ(c->adApplicationId, BuildConfig::embedded().adApplicationId);
}

TEST(BuildConfig, WebHostsAndPluginClassesThatAreAccepted) {
    for (const char* host :
         {"", "http://127.0.0.1:8080", "https://apps.example.org", "https://apps-1.example.org:443",
          "http://[::1]:9000", "http://localhost"}) {
        // The host is spliced in without escaping, which works as long as no entry holds a quote
        // or a backslash. The empty host gives {"webHost": ""}, a valid way to have none.
        std::string doc = std::string(R"({"webHost": ")") + host + "\"}";
        auto c = BuildConfig::parse(doc);
        ASSERT_TRUE(c) << host;
        EXPECT_EQ(c->webHost, host);
    }
    // A class name needs a package, so "a.B" is about the shortest that passes; a dollar sign,
    // digits and underscores are fine after the first letter of a part.
    for (const char* cls : {"com.tamsel.helper.VibrationPlugin", "a.B", "net.x$Inner_2"}) {
        auto c = BuildConfig::parse(std::string(R"({"vibrationPluginClass": ")") + cls + "\"}");
        ASSERT_TRUE(c) << cls;
        EXPECT_EQ(c->vibrationPluginClass, cls);
    }
}

TEST(BuildConfig, BadDocumentsAreRefusedNamingTheKey) {
    // Each pair is a document and a piece of text its error must contain. Mostly that is the
    // dotted key; for a bad unit id or device it is the offending entry itself, and the last
    // document is cut off inside a string, so there is no key to name. A misspelt key is refused
    // rather than ignored, and a single trailing slash is enough to refuse a host.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"remoteConfig": {"adress": "http://x"}})", "\"remoteConfig.adress\""},
        {R"({"webHost": 5})", "\"webHost\""},
        {R"({"webHost": "https://apps.example.org/"})", "\"webHost\""},
        {R"({"webHost": "https://apps.example.org/base"})", "\"webHost\""},
        {R"({"webHost": "https://apps.example.org?x=1"})", "\"webHost\""},
        {R"({"webHost": "https://user@apps.example.org"})", "\"webHost\""},
        {R"({"webHost": "https://apps.example.org:0"})", "\"webHost\""},
        {R"({"webHost": "https://apps.example.org:99999"})", "\"webHost\""},
        {R"({"webHost": "https://"})", "\"webHost\""},
        {R"({"webHost": "ftp://apps.example.org"})", "\"webHost\""},
        {R"({"webHost": "apps.example.org"})", "\"webHost\""},
        {R"({"vibrationPluginClass": ""})", "\"vibrationPluginClass\""},
        {R"({"vibrationPluginClass": "Vibrator"})", "\"vibrationPluginClass\""},
        {R"({"vibrationPluginClass": "com.example..Vibrator"})", "\"vibrationPluginClass\""},
        {R"({"vibrationPluginClass": "com.example.1Vibrator"})", "\"vibrationPluginClass\""},
        {R"({"vibrationPluginClass": "com.example/Vibrator"})", "\"vibrationPluginClass\""},
        {R"({"remoteConfig": {"address": "file:///etc/passwd"}})", "\"remoteConfig.address\""},
        {R"({"analytics": {"collectorAddress": "ftp://x"}})", "\"analytics.collectorAddress\""},
        {R"({"remoteConfig": {"fetchTimeoutMs": 0}})", "\"remoteConfig.fetchTimeoutMs\""},
        {R"({"remoteConfig": {"minimumFetchIntervalMs": -1}})",
         "\"remoteConfig.minimumFetchIntervalMs\""},
        {R"({"ads": {"applicationId": "ca-app-pub-123~456"}})", "\"ads.applicationId\""},
        {R"({"ads": {"bannerUnitId": {"Japanese": "banner"}}})", "\"banner\""},
        {R"({"ads": {"bannerTestDevices": ["not-hex"]}})", "\"not-hex\""},
        {R"({"ads": [1]})", "\"ads\""},
        {R"({"webHost": ")", "not valid JSON"},
    };
    for (auto [text, mention] : cases) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(BuildConfig::parse(text, &error));
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
}

TEST(BuildConfig, LoadingAFileThatCannotBeUsedKeepsTheCurrentValues) {
    const q14test::TempDir tmp("buildconfig");
    const auto& dir = tmp.path();
    auto good = dir / "good.json";
    std::ofstream(good) << R"({"vibrationPluginClass": "org.example.Buzz"})";
    std::string error;
    ASSERT_TRUE(BuildConfig::load(good.string(), &error)) << error;
    EXPECT_EQ(BuildConfig::current().vibrationPluginClass, "org.example.Buzz");

    EXPECT_FALSE(BuildConfig::load((dir / "missing.json").string(), &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    EXPECT_EQ(BuildConfig::current().vibrationPluginClass, "org.example.Buzz");

    ASSERT_TRUE(BuildConfig::load("", &error)) << error;
    EXPECT_EQ(BuildConfig::current(), BuildConfig::embedded());
}
