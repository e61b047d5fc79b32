#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "../title/TitleFixture.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/art/PaintAhead.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "app/ui/PicturesWhileShown.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "sdk/analytics/AnalyticsClient.h"

using namespace Tamsel::Quillo14;
using namespace std::chrono_literals;

namespace {

constexpr const char* kStore = "market://details?id=com.tamsel.android.quillo14";

engine::PrefsStore& reviewPrefs() {
    return engine::PrefsStore::shared();
}

// start is the visit from which the dialog may open, end the number of Laters that stops it, and
// retry the wait between two dialogs in minutes: 2880 is 48 h.
struct Remote {
    bool on = true;
    int64_t start = 3, end = 3, retry = 2880;
};

// The title up on a fresh install (its first visit already counted), with the analytics
// utility and the four remote values as a test sets them.
class Review {
public:
    explicit Review(Remote remote = {}, bool gate = false, std::string language = "Japanese")
        : t({.language = language, .dialogDocument = "{}", .parentalGate = gate}) {
        sdk::analytics::AnalyticsClient::install(std::make_unique<sdk::analytics::AnalyticsClient>(
            (t.app.dataDir / "analytics.db").string()));
        auto task = sdk::remote_config::RemoteConfigClient::shared()->setDefaultsAsync(
            {{"ReviewRequest_on", remote.on},
             {"ReviewRequest_startCount", remote.start},
             {"ReviewRequest_endCount", remote.end},
             {"ReviewRequest_retryInterval", remote.retry}});
        // The defaults are set asynchronously; going on before they are in place would let the
        // first visit decide without them.
        EXPECT_TRUE(t.app.runUntil([&] { return task.isCompleted(); }, 2));
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*t.app.world);
        t.app.world->instantiate("FirebaseAnalyticsUtility", {0, 0, 0}, "FirebaseAnalyticsUtility");
        EXPECT_TRUE(t.toTitle());
    }
    // Runs before the member t is destroyed, so the client, whose database lies in the app's data
    // directory, is removed while the fixture still exists.
    ~Review() { sdk::analytics::AnalyticsClient::install(nullptr); }

    TitleController* title() const { return t.title(); }
    bool open() const { return title()->reviewDialogOpen(); }
    // One more settled visit; true when the dialog opened on it.
    bool visit() {
        close();
        title()->ReviewDialog();
        return open();
    }
    void close() {
        if (auto* c = title()->canvasReviewDialog.get()) c->gameObject().setActive(false);
    }
    // Each answer is a separate press, past the buttons' double-press guard (0.5 s).
    void later() { answer("CanvasReviewDialog/Dialog/Frame/ButtonLater"); }
    void yes() { answer("CanvasReviewDialog/Dialog/Frame/ButtonYes"); }
    void answer(const std::string& path) {
        t.app.step(40);
        t.tap(path);
    }
    void hours(double h) {
        t.app.world->wallClock().moveBy(std::chrono::milliseconds(static_cast<int64_t>(h * 3.6e6)));
    }
    int visits() const { return reviewPrefs().getInt(TitleController::prefKeyHowManyGames); }
    int count(const std::string& kind, const std::string& name, const std::string& value = "") {
        int n = 0;
        for (auto& r : sdk::analytics::AnalyticsClient::shared().records())
            n += r.kind == kind && r.name == name && r.value == value;
        return n;
    }
    std::string lastCall() const {
        return reviewPrefs().getString(TitleController::prefKeyLastCallReviewDate);
    }
    std::string utcNow() const {
        return engine::WallClock::format(t.app.world->wallClock().utcNow(), "yyyyMMddHHmmss");
    }
    TitleFixture t;
};

TEST(Review, AFreshInstallAsksOnTheThirdVisitThenEveryTwoDaysAfterALater) {
    Review r;
    EXPECT_EQ(r.visits(), 1) << "the first arrival counts";
    EXPECT_FALSE(r.open());
    EXPECT_FALSE(r.visit());
    EXPECT_TRUE(r.lastCall().empty());
    EXPECT_TRUE(r.visit()) << "visit 3";
    EXPECT_EQ(r.lastCall(), r.utcNow());
    r.later();
    EXPECT_FALSE(r.open());
    EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyReviewLater), 1);
    EXPECT_EQ(r.count("event", "review_request_later"), 1);
    EXPECT_EQ(r.count("user_property", "review_request", "later"), 1);

    r.hours(47.98);  // 2878.8 minutes: whole minutes 2878
    EXPECT_FALSE(r.visit()) << "visit 4, within 48 h";
    r.hours(0.02 + 1.0 / 60);  // 2880 minutes after the opening
    EXPECT_TRUE(r.visit());
    EXPECT_EQ(r.visits(), 5);
}

TEST(Review, ThreeLatersEndTheAskingAndReportNeverOnEveryVisit) {
    Review r;
    r.visit();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(r.visit()) << i;
        r.later();
        // 49 h is 2940 minutes, past the 2880 of the interval, so the wait never holds back the
        // next dialog.
        r.hours(49);
    }
    EXPECT_EQ(r.count("event", "review_request_later"), 3);
    // The wait is over on each of these visits too, so only the three Laters keep the dialog shut.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(r.visit());
        r.hours(49);
    }
    EXPECT_EQ(r.count("user_property", "review_request", "never"), 3);
}

TEST(Review, YesOpensTheStorePageBehindTheGateAndNeverAsksAgain) {
    for (bool gate : {false, true}) {
        SCOPED_TRACE(gate);
        Review r({}, gate);
        r.visit();
        ASSERT_TRUE(r.visit());
        r.yes();
        if (gate) {
            // Nothing is answered until a grown-up has passed the check.
            ASSERT_TRUE(r.t.gate()->IsOpen());
            EXPECT_TRUE(r.open()) << "the request waits under the check";
            EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyNeverReview), 0);
            EXPECT_EQ(r.count("event", "review_request_yes"), 0);
            EXPECT_EQ(r.count("user_property", "review_request", "yes"), 0);
            EXPECT_TRUE(engine::Device::openedURLs().empty()) << "nothing before the check";
            r.t.answerGate(r.t.gate()->a * r.t.gate()->b);
        }
        EXPECT_FALSE(r.open());
        EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyNeverReview), 1);
        EXPECT_EQ(r.count("event", "review_request_yes"), 1);
        EXPECT_EQ(r.count("user_property", "review_request", "yes"), 1);
        EXPECT_EQ(engine::Device::openedURLs(), std::vector<std::string>{kStore});
        // Even with other remote counts later on, no dialog again.
        for (int i = 0; i < 3; ++i) {
            r.hours(100);
            EXPECT_FALSE(r.visit());
        }
    }
}

TEST(Review, AYesWhoseCheckIsFailedOrClosedChangesNothing) {
    Review r({}, true);
    r.visit();
    ASSERT_TRUE(r.visit());
    const std::string asked = r.lastCall();
    // A wrong answer, the close button, the back key: three ways a child's "yes" ends.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        r.yes();
        ASSERT_TRUE(r.t.gate()->IsOpen());
        if (way == 0) r.t.answerGate((r.t.gate()->a * r.t.gate()->b + 1) % 100);
        if (way == 1) {
            r.t.app.advance(0.7);
            r.t.tap("CanvasParentalGate/Gate/Frame/ButtonClose");
        }
        if (way == 2) r.t.back();
        EXPECT_FALSE(r.t.gate()->IsOpen());
        EXPECT_TRUE(r.open()) << "the request is still there to answer";
        EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyNeverReview), 0);
        EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyReviewLater), 0);
        EXPECT_EQ(r.lastCall(), asked);
        EXPECT_EQ(r.count("event", "review_request_yes"), 0);
        EXPECT_EQ(r.count("user_property", "review_request", "yes"), 0);
        EXPECT_TRUE(engine::Device::openedURLs().empty());
    }
    // The request still asks on a later visit, as if the tap had not happened.
    r.later();
    EXPECT_FALSE(r.open());
    r.hours(49);
    EXPECT_TRUE(r.visit());
}

TEST(Review, SwitchedOffOnlyTheVisitsAreCounted) {
    Review r({.on = false});
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(r.visit());
        r.hours(49);
    }
    // Five visits here and the first arrival make six.
    EXPECT_EQ(r.visits(), 6);
    EXPECT_TRUE(r.lastCall().empty());
    // Tells switched off apart from used up: only the latter reports never.
    EXPECT_EQ(r.count("user_property", "review_request", "never"), 0);
}

TEST(Review, OddRemoteCountsAndStoredTimes) {
    {
        // A start count of zero or less asks from the first visit on; an end count of zero or
        // less never asks; a negative interval asks on every visit.
        Review r({.start = -2, .retry = -5});
        EXPECT_TRUE(r.open());
        EXPECT_TRUE(r.visit());
        EXPECT_TRUE(r.visit());
    }
    {
        Review r({.start = 1, .end = 0});
        EXPECT_FALSE(r.open());
        EXPECT_FALSE(r.visit());
        EXPECT_EQ(r.count("user_property", "review_request", "never"), 2);
    }
    {
        // A stored time that does not parse counts as long ago.
        Review r;
        r.visit();
        for (const char* bad : {"yesterday", "2026122412", "20261399999999", "-1"}) {
            SCOPED_TRACE(bad);
            reviewPrefs().setString(TitleController::prefKeyLastCallReviewDate, bad);
            EXPECT_TRUE(r.visit());
            EXPECT_EQ(r.lastCall(), r.utcNow());
        }
    }
    {
        // The clock set back after the dialog: the wait starts again from the new now, instead
        // of lasting until the clock passes the stored time.
        Review r;
        r.visit();
        ASSERT_TRUE(r.visit());
        r.later();
        r.hours(-24 * 365);
        EXPECT_FALSE(r.visit());
        EXPECT_EQ(r.lastCall(), r.utcNow());
        r.hours(48);
        EXPECT_TRUE(r.visit());
    }
    {
        // Counters damaged in the store.
        Review r;
        reviewPrefs().setInt(TitleController::prefKeyHowManyGames, -40);
        reviewPrefs().setInt(TitleController::prefKeyReviewLater, -3);
        EXPECT_FALSE(r.visit());
        EXPECT_EQ(r.visits(), 1);
        reviewPrefs().setInt(TitleController::prefKeyHowManyGames, INT32_MAX);
        EXPECT_TRUE(r.visit());
        EXPECT_EQ(r.visits(), INT32_MAX);
    }
}

TEST(Review, TheDialogSpeaksToTheParentInBothLanguagesAndTheBackKeyMeansLater) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        Review r({.start = 1}, false, language);
        ASSERT_TRUE(r.open());
        auto text = [&](const char* path) {
            return r.t.obj(std::string("CanvasReviewDialog/Dialog/Frame/") + path)
                ->getComponent<engine::ui::Text>()
                ->text();
        };
        const bool ja = std::string(language) == "Japanese";
        EXPECT_EQ(text("Heading"), ja ? "おうちの かたへ" : "For grown-ups");
        EXPECT_EQ(text("ButtonYes/Text"), ja ? "ひょうかする" : "Rate it");
        EXPECT_EQ(text("ButtonLater/Text"), ja ? "あとで" : "Later");
        EXPECT_NE(text("Message").find(ja ? "ストア" : "store"), std::string::npos);
        r.t.back();
        EXPECT_FALSE(r.open());
        EXPECT_EQ(reviewPrefs().getInt(TitleController::prefKeyReviewLater), 1);
        EXPECT_TRUE(engine::Device::openedURLs().empty());
    }
}

// Due after a growth step, the request opens in a frame the child can touch with its pictures
// painted ahead off the main thread.
TEST(Review, ARequestDueOnAVisitOpensWithItsPicturesPaintedBeforehand) {
    Review r;
    auto* gm = r.t.app.manager();
    auto dialogPictures = [&] {
        return r.t.obj("CanvasReviewDialog")
                   ? r.t.obj("CanvasReviewDialog")->getComponent<PicturesWhileShown>()
                   : nullptr;
    };
    // Visit 2 counted: the third, back from a game that grows the character, asks.
    reviewPrefs().setInt(TitleController::prefKeyHowManyGames, 2);
    r.t.app.world->unloadSceneAsync("Title");  // as a game would have
    r.t.app.step(3);
    gm->BackToTitle(70);
    ASSERT_TRUE(
        r.t.app.runUntil([&] { return r.title() && r.title()->canvasGameSelect->IsShown(); }, 10));
    EXPECT_TRUE(r.title()->ReviewDialogDue());
    EXPECT_FALSE(r.open()) << "after the growth layer";
    ASSERT_NE(dialogPictures(), nullptr);
    EXPECT_FALSE(dialogPictures()->holding()) << "not painted on the main thread with the title";
    auto* ahead = r.t.obj("TitleController")->getComponent<PicturesAhead>();
    ASSERT_NE(ahead, nullptr);
    r.t.app.step(2);
    ASSERT_TRUE(ahead->wait());
    const size_t before = art::PaintAhead::paintedOnThisThread();
    ASSERT_TRUE(r.t.app.runUntil([&] { return r.open(); }, 10));
    r.t.app.step(2);
    ASSERT_NE(dialogPictures(), nullptr);
    EXPECT_TRUE(dialogPictures()->holding());
    EXPECT_EQ(art::PaintAhead::paintedOnThisThread() - before, 0u)
        << "the dialog's pictures were painted ahead";
    r.later();
    EXPECT_FALSE(r.open());
}

}  // namespace
