/*
 * Parses small JSON documents into a build configuration and checks both the values taken over and
 * the refusals. A key left out keeps its built-in value, while one bad entry makes the whole parse
 * fail with an error that names the key.
 */
#include <gtest/gtest.h>

#include "app/core/BuildConfig.h"

using Tamsel::Quillo14::BuildConfig;

namespace {

TEST(TitleBuildSettings, TheHomePageTheGateAndTheSocialAddressesAreReadAndChecked) {
    auto c = BuildConfig::parse(R"({"makerHomePage": "https://maker.example/apps/",
        "parentalGate": false,
        "social": {"twitterAddress": "", "lineReady": false,
                   "instagramAddress": "https://maker.example/i"}})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->makerHomePage, "https://maker.example/apps/");
    EXPECT_FALSE(c->parentalGate);
    EXPECT_FALSE(c->lineReady);
    EXPECT_TRUE(c->twitterAddress.empty());
    EXPECT_EQ(c->instagramAddress, "https://maker.example/i");
    EXPECT_EQ(c->facebookAddress, BuildConfig::embedded().facebookAddress) << "absent: built in";
    EXPECT_TRUE(BuildConfig::embedded().parentalGate) << "the check is on unless switched off";

    struct Bad {
        const char* doc;
        const char* names;
    };
    // The first home page has an accepted scheme but no final slash; the second ends in a slash
    // but has the wrong scheme. Flags must be real booleans, so "yes" and 1 both fail, and a key
    // the social section doesn't know is refused even with an https address.
    const Bad bad[] = {
        {R"({"makerHomePage": "https://maker.example"})", "makerHomePage"},
        {R"({"makerHomePage": "javascript:alert(1)/"})", "makerHomePage"},
        {R"({"parentalGate": "yes"})", "parentalGate"},
        {R"({"social": {"lineSendAddress": "intent://x"}})", "social.lineSendAddress"},
        {R"({"social": {"twitterAddress": "file:///etc/passwd"}})", "social.twitterAddress"},
        {R"({"social": {"lineReady": 1}})", "social.lineReady"},
        {R"({"social": {"whatsapp": "https://x"}})", "social.whatsapp"},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(BuildConfig::parse(b.doc, &error)) << b.doc;
        EXPECT_NE(error.find(b.names), std::string::npos) << error;
    }
}

}  // namespace
