#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/WallClock.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

TEST(Switches, EmptyStoreReadsOnAndAWriteIsStoredAndCached) {
    AppWorld app;
    auto* gm = app.start();
    auto& prefs = engine::PrefsStore::shared();
    EXPECT_TRUE(gm->isMusicOn());
    EXPECT_TRUE(gm->isSEOn());
    EXPECT_FALSE(prefs.hasKey(GameManager::prefKeyMusicOn));  // reading stores nothing

    gm->isMusicOn(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.getInt(GameManager::prefKeyMusicOn, -1), 0);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_EQ(gm->_isMusicOn, settings_state::off);
    // The cache answers from now on; the store is not read again.
    prefs.setInt(GameManager::prefKeyMusicOn, 1);
    EXPECT_FALSE(gm->isMusicOn());
    EXPECT_TRUE(gm->isSEOn());

    gm->isSEOn(false);
    gm->isSEOn(true);
    EXPECT_EQ(prefs.getInt(GameManager::prefKeySEOn, -1), 1);
    EXPECT_TRUE(gm->isSEOn());
}

TEST(Switches, OnlyAStoredOneIsOnAndAnotherTypeReadsAsTheDefault) {
    struct Case {
        const char* what;
        engine::PrefValue stored;
        bool on;
    };
    // Of the integers only 1 means on, so 7 and -1 are off. A string or a float is not read as a
    // number: "0" and 0.0f both give the default, which is on.
    const Case cases[] = {{"zero", 0, false},   {"one", 1, true},
                          {"seven", 7, false},  {"minus one", -1, false},
                          {"two", 2, false},    {"string", std::string("0"), true},
                          {"float", 0.0f, true}};
    for (const char* key : {GameManager::prefKeyMusicOn, GameManager::prefKeySEOn}) {
        for (const Case& c : cases) {
            // A new app for each case, with the value stored before start(), because a switch that
            // has been read is answered from the cache.
            AppWorld app;
            auto& prefs = engine::PrefsStore::shared();
            // Picks the setter by the type held in the case, so that the store keeps the value as
            // that type and not as a converted integer.
            std::visit(
                [&](auto&& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) prefs.setInt(key, v);
                    if constexpr (std::is_same_v<V, float>) prefs.setFloat(key, v);
                    if constexpr (std::is_same_v<V, std::string>) prefs.setString(key, v);
                },
                c.stored);
            auto* gm = app.start();
            // Made a std::string so that the texts are compared and not two addresses.
            bool music = std::string(key) == GameManager::prefKeyMusicOn;
            EXPECT_EQ(music ? gm->isMusicOn() : gm->isSEOn(), c.on) << key << ": " << c.what;
        }
    }
}

TEST(Language, OnlyTheExactNameJapaneseCounts) {
    struct Case {
        const char* language;
        bool ja;
    };
    for (Case c : {Case{"Japanese", true}, Case{"English", false}, Case{"japanese", false},
                   Case{"Japanese ", false}, Case{"", false}}) {
        // The language is given to the app when it is built; isJA() is static and needs no started
        // manager.
        AppWorld app("phone-16x9", c.language);
        EXPECT_EQ(GameManager::isJA(), c.ja) << '"' << c.language << '"';
    }
}

// The wall clock placed at a local date-time.
struct Dates : ::testing::Test {
    AppWorld app;
    GameManager* gm = nullptr;
    void SetUp() override { gm = app.start(); }
    // Moves the clock by the distance from now to the wanted time, cut to whole milliseconds. The
    // times used here keep at least a second from midnight, so the lost fraction cannot change the
    // day.
    void setLocal(engine::DateTime d) {
        auto& wall = app.world->wallClock();
        wall.moveBy(std::chrono::duration_cast<std::chrono::milliseconds>(
            engine::WallClock::fromLocal(d) - wall.now()));
    }
};

TEST_F(Dates, TodayIsFormattedYearMonthDay) {
    setLocal({2025, 3, 7, 15, 4, 5});
    EXPECT_EQ(gm->GetTodayStr(), "2025-03-07");
    setLocal({2025, 12, 31, 23, 59, 59});
    EXPECT_EQ(gm->GetTodayStr(), "2025-12-31");
}

TEST_F(Dates, IsTodayAcceptsOnlyTodaysDate) {
    setLocal({2024, 3, 1, 0, 0, 30});
    struct Case {
        std::string text;
        bool today;
    };
    // The text must match exactly, padding and separators included. 2024 is a leap year, so
    // "2024-02-29" is a real day, yesterday, while "2024-02-30" would roll over to 1 March, today,
    // if it were parsed leniently.
    const Case cases[] = {
        {"2024-03-01", true},  {"2024-02-29", false}, {"2024-03-02", false},  {"", false},
        {"2024-3-01", false},  {"2024/03/01", false}, {"2024-03-01 ", false}, {"2024-02-30", false},
        {"abcd-ef-gh", false}, {"2023-03-01", false}};
    for (const Case& c : cases) EXPECT_EQ(gm->IsToday(c.text), c.today) << '"' << c.text << '"';
    EXPECT_TRUE(gm->IsToday(gm->GetTodayStr()));
    setLocal({2024, 3, 1, 23, 59, 59});
    EXPECT_TRUE(gm->IsToday("2024-03-01"));
    // Two seconds after the time before, but past midnight, so the same text no longer counts.
    setLocal({2024, 3, 2, 0, 0, 1});
    EXPECT_FALSE(gm->IsToday("2024-03-01"));
}

}  // namespace
