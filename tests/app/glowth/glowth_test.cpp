#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "../title/TitleFixture.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

using namespace Tamsel::Quillo14;
using namespace std::chrono_literals;

namespace {

engine::PrefsStore& prefs() {
    return engine::PrefsStore::shared();
}
int storedStage() {
    return prefs().getInt(GameManager::prefKeyGlowthLevel, -100);
}
float storedTotal() {
    return prefs().getFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, -100);
}

// The title up, and the growth counters of today set as a test needs them.
struct Growth {
    Growth() { EXPECT_TRUE(t.toTitle()); }
    TitleController* title() const { return t.title(); }
    void store(int stage, float total) {
        prefs().setString(GameManager::prefKeyGlowthDate, t.app.manager()->GetTodayStr());
        prefs().setInt(GameManager::prefKeyGlowthLevel, stage);
        prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, total);
    }
    // What a return from a game runs on the counters.
    bool visit(float playTime) {
        title()->CheckAndSetGlowthesPrefs();
        return title()->JudgeGlowth(playTime);
    }
    // The index of the one active stage picture, -1 when not exactly one is.
    int shownPicture() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < title()->GameSelectGlowthes.size(); ++i)
            if (title()->GameSelectGlowthes[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -1;
    }
    // Moves the wall clock to the local time given.
    void setLocalNow(const engine::DateTime& local) {
        auto& wall = t.app.world->wallClock();
        wall.moveBy(std::chrono::duration_cast<std::chrono::milliseconds>(
            engine::WallClock::fromLocal(local) - wall.now()));
    }
    TitleFixture t;
};

TEST(Growth, EachThresholdIsReachedAtExactlyItsValue) {
    Growth g;
    const auto& times = GameManager::glowthTimes;
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times, (std::array<float, 7>{60, 135, 225, 330, 450, 585, 735}));
    for (int stage = 0; stage < 7; ++stage) {
        SCOPED_TRACE(stage);
        const float edge = times[static_cast<size_t>(stage)];
        g.store(stage, 0);
        EXPECT_FALSE(g.visit(edge - 0.1f)) << "just below";
        EXPECT_EQ(storedStage(), stage);
        EXPECT_FLOAT_EQ(storedTotal(), edge - 0.1f);
        g.store(stage, 0);
        EXPECT_TRUE(g.visit(edge)) << "exactly at the threshold";
        EXPECT_EQ(storedStage(), stage + 1);
        EXPECT_FLOAT_EQ(storedTotal(), edge);
    }
}

TEST(Growth, OneStepPerReturnEvenAcrossSeveralThresholdsAndStageSevenStays) {
    Growth g;
    // The day's first return with 200 s: stage 1 only; then back-button returns (0 s).
    g.store(0, 0);
    EXPECT_TRUE(g.visit(200));
    EXPECT_EQ(storedStage(), 1);
    EXPECT_FLOAT_EQ(storedTotal(), 200);
    EXPECT_TRUE(g.visit(0));
    EXPECT_EQ(storedStage(), 2);
    EXPECT_FALSE(g.visit(0)) << "200 < 225";
    EXPECT_EQ(storedStage(), 2);

    // A whole day's play at once: the remaining stages come one per return.
    g.store(0, 0);
    engine::LogCapture log;
    EXPECT_TRUE(g.visit(1000));
    for (int expected = 2; expected <= 7; ++expected) {
        EXPECT_TRUE(g.visit(0));
        EXPECT_EQ(storedStage(), expected);
    }
    EXPECT_TRUE(log.contains("totalPlayTime:1000"));
    EXPECT_TRUE(log.contains("Glowth! Level:1"));
    EXPECT_TRUE(log.contains("Glowth! Level:7"));
    for (float more : {0.f, 5.f, 300.f}) {
        EXPECT_FALSE(g.visit(more)) << "stage 7 stays";
        EXPECT_EQ(storedStage(), 7);
    }
    EXPECT_FLOAT_EQ(storedTotal(), 1305) << "the total keeps growing";
    g.title()->SetGameSelectGlowthes();
    EXPECT_EQ(g.shownPicture(), 7);
}

TEST(Growth, AnotherDayEitherWayOrAnUnreadableOneStartsAfresh) {
    Growth g;
    auto* gm = g.t.app.manager();
    const std::string today = gm->GetTodayStr();
    auto dayFrom = [&](std::chrono::hours by) {
        return engine::WallClock::format(
            engine::WallClock::toLocal(g.t.app.world->wallClock().now() + by), "yyyy-MM-dd");
    };
    struct Case {
        std::string stored;
        bool kept;
    };
    const Case cases[] = {{today, true},
                          {dayFrom(-24h), false},
                          {dayFrom(24h), false},
                          {dayFrom(-24h * 400), false},
                          {"2026-13-45", false},
                          {"yesterday", false},
                          {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().setString(GameManager::prefKeyGlowthDate, c.stored);
        prefs().setInt(GameManager::prefKeyGlowthLevel, 5);
        prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, 500);
        engine::LogCapture log;
        g.title()->CheckAndSetGlowthesPrefs();
        g.title()->SetGameSelectGlowthes();
        EXPECT_EQ(log.contains("Not Today. Delete Glowthdes Prefs."), !c.kept);
        EXPECT_EQ(prefs().getString(GameManager::prefKeyGlowthDate), today);
        EXPECT_EQ(storedStage(), c.kept ? 5 : 0);
        EXPECT_FLOAT_EQ(storedTotal(), c.kept ? 500 : 0);
        EXPECT_EQ(g.shownPicture(), c.kept ? 5 : 0);
    }
}

TEST(Growth, AGameEndedAfterMidnightCountsWhollyForTheNewDay) {
    Growth g;
    const engine::DateTime now = g.t.app.world->wallClock().localNow();
    g.setLocalNow({now.year, now.month, now.day, 23, 58, 0});
    g.store(2, 150);
    EXPECT_FALSE(g.visit(10)) << "still the same day";
    EXPECT_EQ(storedStage(), 2);
    EXPECT_FLOAT_EQ(storedTotal(), 160);

    // A game of 70 s started before midnight and ended after it.
    g.t.app.world->wallClock().moveBy(3min);
    EXPECT_TRUE(g.visit(70));
    EXPECT_EQ(storedStage(), 1);
    EXPECT_FLOAT_EQ(storedTotal(), 70);
    EXPECT_EQ(prefs().getString(GameManager::prefKeyGlowthDate), g.t.app.manager()->GetTodayStr());

    // The clock set back to the evening before: that is another day too.
    g.t.app.world->wallClock().moveBy(-3min);
    g.visit(0);
    EXPECT_EQ(storedStage(), 0);
    EXPECT_FLOAT_EQ(storedTotal(), 0);
}

TEST(Growth, DamagedStoredValuesAndImpossiblePlayTimesReadAsValidOnes) {
    Growth g;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Stage out of range or text: clamped (or the default), one picture shown.
    struct StageCase {
        int stored;
        bool asText;
        int read;
    };
    for (auto c : {StageCase{-1, false, 0},
                   {8, false, 7},
                   {1000, false, 7},
                   {INT32_MIN, false, 0},
                   {0, true, 0}}) {
        SCOPED_TRACE(c.stored);
        g.store(0, 0);
        if (c.asText)
            prefs().setString(GameManager::prefKeyGlowthLevel, "seven");
        else
            prefs().setInt(GameManager::prefKeyGlowthLevel, c.stored);
        EXPECT_EQ(TitleController::StoredGlowthLevel(), c.read);
        g.title()->SetGameSelectGlowthes();
        EXPECT_EQ(g.shownPicture(), c.read);
        EXPECT_EQ(g.visit(0), false);
        EXPECT_EQ(storedStage(), c.read);
    }
    // A total that is negative, not a number or text counts as absent.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        g.store(0, 0);
        if (k == 0) prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, -500);
        if (k == 1) prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, nan);
        if (k == 2) prefs().setFloat(GameManager::prefKeyGlowthTodayTotalPlayTime, inf);
        if (k == 3) prefs().setString(GameManager::prefKeyGlowthTodayTotalPlayTime, "lots");
        EXPECT_FALSE(g.visit(30));
        EXPECT_FLOAT_EQ(storedTotal(), 30);
    }
    // A play time no game hands over adds nothing and grows nothing ...
    for (float bad : {nan, -1.f, -inf, inf, 1e30f, TitleController::kMaxPlayTime + 1}) {
        SCOPED_TRACE(bad);
        g.store(0, 40);
        EXPECT_FALSE(g.visit(bad));
        EXPECT_EQ(storedStage(), 0);
        EXPECT_FLOAT_EQ(storedTotal(), 40);
    }
    // ... but a step already due still follows.
    g.store(1, 200);
    EXPECT_TRUE(g.visit(nan));
    EXPECT_EQ(storedStage(), 2);
    // The stored values stay readable by the next visit.
    g.store(3, 300);
    g.visit(-5);
    EXPECT_TRUE(std::isfinite(storedTotal()));
    EXPECT_TRUE(g.visit(30)) << "330 reaches stage 4";
}

// The stage the title paints ahead on a return is the one the return then grows to (none: 0),
// and asking changes nothing.
TEST(Growth, TheStageAReturnWillReachIsKnownBeforeItIsTaken) {
    Growth g;
    struct Case {
        bool today;
        int stage;
        float total, playTime;
    };
    const Case cases[] = {
        {true, 0, 0, 59.9f}, {true, 0, 0, 60},
        {true, 2, 200, 25},  {true, 2, 200, 24},
        {true, 6, 700, 35},  {true, 7, 900, 500},
        {false, 5, 500, 61}, {false, 5, 500, 10},
        {true, 1, 100, -5},  {true, 0, 59, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.today << " " << c.stage << " " << c.total << " " << c.playTime);
        g.store(c.stage, c.total);
        if (!c.today) prefs().setString(GameManager::prefKeyGlowthDate, "2001-01-01");
        const int predicted = TitleController::GlowthStageAfter(c.playTime);
        EXPECT_EQ(storedStage(), c.stage);  // nothing written
        EXPECT_FLOAT_EQ(storedTotal(), c.total);
        const bool grown = g.visit(c.playTime);
        EXPECT_EQ(predicted, grown ? storedStage() : 0);
        g.title()->canvasGlowth->Hide();
    }
}

}  // namespace
