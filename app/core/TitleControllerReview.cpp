// The review request: every settled title visit is counted, and from a number of visits on the
// parent is asked, at most once per retry interval, to rate the app, until a yes or enough
// later answers. The remote values steer it; the answers go to analytics.
#include <chrono>
#include <cstdint>

#include "app/core/TitleController.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

namespace {

using Remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables;
using Analytics = Tamsel::Helper::Firebase::FirebaseAnalyticsUtility;

engine::PrefsStore& reviewPrefs() {
    return engine::PrefsStore::shared();
}

struct ReviewSettings {
    bool on = Remote::DEFAULT_ReviewRequest_on;
    int64_t startCount = Remote::DEFAULT_ReviewRequest_startCount;
    int64_t endCount = Remote::DEFAULT_ReviewRequest_endCount;
    int64_t retryInterval = Remote::DEFAULT_ReviewRequest_retryInterval;
};

ReviewSettings readSettings() {
    ReviewSettings s;
    if (auto* remote = Remote::Instance()) {
        s.on = remote->ReviewRequest_on();
        s.startCount = remote->ReviewRequest_startCount();
        s.endCount = remote->ReviewRequest_endCount();
        s.retryInterval = remote->ReviewRequest_retryInterval();
    }
    return s;
}

}  // namespace

namespace {

// The visit count once this visit is counted. A counter that has run up to the top of int stays
// there rather than turn negative.
int nextCount() {
    const int stored = reviewPrefs().getInt(TitleController::prefKeyHowManyGames, 0);
    return stored < 0 ? 1 : (stored == INT32_MAX ? stored : stored + 1);
}

enum class Verdict { Stay, Never, ClockBack, Open };

// What the stored answers, the remote values and the clock say of visit `n`; reads only.
template <typename TimePoint>
Verdict judge(int n, const ReviewSettings& s, TimePoint now) {
    if (!s.on) return Verdict::Stay;
    if (reviewPrefs().getInt(TitleController::prefKeyNeverReview, 0) == 1) return Verdict::Stay;
    if (reviewPrefs().getInt(TitleController::prefKeyReviewLater, 0) >= s.endCount)
        return Verdict::Never;
    if (n < s.startCount) return Verdict::Stay;
    const std::string last = reviewPrefs().getString(TitleController::prefKeyLastCallReviewDate);
    if (!last.empty()) {
        // A time that does not parse counts as long ago.
        auto parsed = engine::WallClock::parseExact(last, TitleController::reviewDateFormat);
        if (parsed) {
            const auto then = engine::WallClock::fromUtc(*parsed);
            if (then > now) return Verdict::ClockBack;
            const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(now - then);
            if (elapsed.count() < s.retryInterval) return Verdict::Stay;
        }
    }
    return Verdict::Open;
}

}  // namespace

void TitleController::ReviewDialog() {
    const int n = nextCount();
    reviewPrefs().setInt(prefKeyHowManyGames, n);
    reviewPrefs().save();
    engine::Log::info("{}", n);

    const auto now = world().wallClock().now();
    switch (judge(n, readSettings(), now)) {
        case Verdict::Stay:
            return;
        case Verdict::Never:
            if (auto* analytics = Analytics::Instance())
                analytics->SetUserPropertyReviewRequestNever();
            return;
        case Verdict::ClockBack:
            // The clock was set back: the wait starts again from now instead of lasting until the
            // clock reaches the stored time.
            reviewPrefs().setString(
                prefKeyLastCallReviewDate,
                engine::WallClock::format(engine::WallClock::toUtc(now), reviewDateFormat));
            reviewPrefs().save();
            return;
        case Verdict::Open:
            break;
    }
    reviewPrefs().setString(
        prefKeyLastCallReviewDate,
        engine::WallClock::format(engine::WallClock::toUtc(now), reviewDateFormat));
    reviewPrefs().save();
    ReviewRequestDialogOpen();
}

bool TitleController::ReviewDialogDue() {
    return ReviewDialogDueIn(world());
}

bool TitleController::ReviewDialogDueIn(engine::World& world) {
    return judge(nextCount(), readSettings(), world.wallClock().now()) == Verdict::Open;
}

void TitleController::ReviewRequestDialogOpen() {
    if (canvasReviewDialog) canvasReviewDialog->gameObject().setActive(true);
}

bool TitleController::reviewDialogOpen() const {
    return canvasReviewDialog && canvasReviewDialog->gameObject().activeSelf();
}

void TitleController::actionReviewRequestYes() {
    // The store page leaves the app, so a grown-up's hand comes first. A child's tap is no
    // answer: until the check is passed nothing is recorded and the request stays up; a failed
    // or closed check leaves it as it was.
    engine::Ref<TitleController> self(this);
    PassParentalGate([self] {
        if (self) self->ReviewRequestAgreed();
    });
}

void TitleController::ReviewRequestAgreed() {
    if (auto* analytics = Analytics::Instance()) {
        analytics->LogEventReviewRequestYes();
        analytics->SetUserPropertyReviewRequestYes();
    }
    if (canvasReviewDialog) canvasReviewDialog->gameObject().setActive(false);
    reviewPrefs().setInt(prefKeyNeverReview, 1);
    reviewPrefs().save();
    engine::Device::openURL(kStoreAddress);
}

void TitleController::actionReviewRequestLater() {
    if (auto* analytics = Analytics::Instance()) {
        analytics->LogEventReviewRequestLater();
        analytics->SetUserPropertyReviewRequestLater();
    }
    const int later = reviewPrefs().getInt(prefKeyReviewLater, 0);
    reviewPrefs().setInt(prefKeyReviewLater,
                         later < 0 ? 1 : (later == INT32_MAX ? later : later + 1));
    reviewPrefs().save();
    if (canvasReviewDialog) canvasReviewDialog->gameObject().setActive(false);
}

}  // namespace Tamsel::Quillo14
