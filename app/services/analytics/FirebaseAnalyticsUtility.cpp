#include "app/services/analytics/FirebaseAnalyticsUtility.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace Tamsel::Helper::Firebase {
namespace {

using sdk::analytics::AnalyticsClient;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Bit 62 marks a stored value as UTC and the lower 62 bits hold the ticks. kMaxTicks is below
// 2^62, so the two never overlap and the combined value stays positive.
constexpr int64_t kUtcMark = int64_t{1} << 62;
constexpr int64_t kTickMask = (int64_t{1} << 62) - 1;
// 9999-12-31 23:59:59.9999999: the last tick the stored form can name.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A whole decimal 64-bit integer and nothing else; anything else counts as absent.
std::optional<int64_t> parseInt64(const std::string& text) {
    // from_chars takes no leading space or plus sign and stops at the first character it can't
    // use. The end check therefore rejects "12x", while the error code catches numbers too large
    // for 64 bits.
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// A missing key defaults to "0" and passes quietly. Unparsable or negative text is logged and
// counted as 0, so the next save replaces it with a valid total.
int64_t storedPlaySeconds() {
    std::string text = engine::PrefsStore::shared().getString(
        FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds, "0");
    auto v = parseInt64(text);
    if (!v || *v < 0) {
        engine::Log::warn("{} holds \"{}\", not a play time: counted as 0",
                          FirebaseAnalyticsUtility::prefKeyPlayTimeSeconds, text);
        return 0;
    }
    return *v;
}

// Ticks of a time point, within the stored form's range (0001-01-01 to 9999-12-31).
int64_t ticksOf(FirebaseAnalyticsUtility::TimePoint t) {
    // The limits are shifted to the 1970 origin so that clamping comes before the addition and the
    // sum always lies in 0 to kMaxTicks. The Unix epoch itself gives 621355968000000000.
    const int64_t sinceUnix = std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
    return std::clamp<int64_t>(sinceUnix, -kUnixEpochTicks, kMaxTicks - kUnixEpochTicks) +
           kUnixEpochTicks;
}

}  // namespace

void FirebaseAnalyticsUtility::awake() {
    // The first instance stays. Without the return, a duplicate already marked for destruction
    // would go on to replace it in _instance.
    if (_instance && _instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(&gameObject());
    resumeDateTimeUTC = nowUtc();
    inForeground_ = true;
}

FirebaseAnalyticsUtility::TimePoint FirebaseAnalyticsUtility::nowUtc() const {
    return world().wallClock().now();
}

void FirebaseAnalyticsUtility::onApplicationPause(bool paused) {
    if (paused) {
        // Saving comes before the flag is cleared, because a save counts time only while
        // inForeground_ is true; in the other order the whole period would be lost. A quit that
        // follows a pause then adds 0, so background time is left out.
        SavePlayTimeSeconds();
        inForeground_ = false;
    } else {
        resumeDateTimeUTC = nowUtc();
        inForeground_ = true;
    }
}

void FirebaseAnalyticsUtility::onApplicationQuit() {
    SavePlayTimeSeconds();
    inForeground_ = false;
}

// For a period starting at 100.0 s, a save at 107.6 adds 7 and moves the start to 107.0; the next
// at 110.2 adds 3, giving 10 for 10.2 s elapsed. If the clock was set back, the negative span
// counts as 0 and the start stays where it is.
void FirebaseAnalyticsUtility::SavePlayTimeSeconds() {
    int64_t added = 0;
    if (inForeground_) {
        auto span = nowUtc() - resumeDateTimeUTC;
        added =
            std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
        // Counted seconds move the period's start on, so a later save adds only what follows
        // (the fraction carries over).
        resumeDateTimeUTC += std::chrono::seconds(added);
    }
    // Saturates: a stored total near the top of the range must not wrap round.
    const int64_t stored = storedPlaySeconds();
    int64_t total = stored > std::numeric_limits<int64_t>::max() - added
                        ? std::numeric_limits<int64_t>::max()
                        : stored + added;
    auto& prefs = engine::PrefsStore::shared();
    prefs.setString(prefKeyPlayTimeSeconds, std::to_string(total));
    prefs.save();
    SetUserPropertyPlayTime();
}

// Reads the total back from the preferences, so a save must write there first. Minutes are rounded
// down: 119 seconds are reported as 1.
void FirebaseAnalyticsUtility::SetUserPropertyPlayTime() {
    int64_t seconds = storedPlaySeconds();
    int64_t minutes = seconds / 60;
    AnalyticsClient::shared().setUserProperty("play_time_minutes", std::to_string(minutes));
    engine::Log::info("play_time_secs:{}", seconds);
    engine::Log::info("play_time_minutes:{}", minutes);
}

int64_t FirebaseAnalyticsUtility::EncodeUtcTicks(TimePoint t) {
    return ticksOf(t) | kUtcMark;
}

FirebaseAnalyticsUtility::TimePoint FirebaseAnalyticsUtility::DecodeUtcTicks(int64_t stored) {
    // A time point holds about 292 years either side of 1970; stored ticks name 0001 to 9999.
    // A clock coarser than ticks (microseconds, in the browser build) reaches past any ticks.
    constexpr int64_t kReach =
        std::ratio_less_equal_v<TimePoint::period, Ticks::period>
            ? std::chrono::duration_cast<Ticks>(TimePoint::duration::max()).count()
            : std::numeric_limits<int64_t>::max();
    const int64_t sinceUnix =
        std::clamp<int64_t>((stored & kTickMask) - kUnixEpochTicks, -kReach, kReach);
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(sinceUnix)));
}

// The first run stores the present time and reports 0 days and 0 minutes; later runs measure from
// the stored value and leave it unchanged. Unusable text is treated as a first run, so the count
// starts over.
void FirebaseAnalyticsUtility::SetUserPropertySinceFirstBoot() {
    auto& prefs = engine::PrefsStore::shared();
    const TimePoint now = nowUtc();
    std::string stored = prefs.getString(prefKeyFirstBootDateTimeUTCStr, "");
    std::optional<int64_t> encoded = parseInt64(stored);
    // Only the tick part is checked against the range, so a value without the UTC mark is accepted
    // too. Negative numbers are refused separately, since masking would hide their sign bit.
    if (encoded && ((*encoded & kTickMask) > kMaxTicks || *encoded < 0)) encoded.reset();
    if (!stored.empty() && !encoded)
        engine::Log::warn("{} holds \"{}\", not a first-boot time: stored anew",
                          prefKeyFirstBootDateTimeUTCStr, stored);
    int days = 0;
    int minutes = 0;
    if (!encoded) {
        prefs.setString(prefKeyFirstBootDateTimeUTCStr, std::to_string(EncodeUtcTicks(now)));
        prefs.save();
    } else {
        // In ticks, where both ends fit whatever year was stored; the counts are held to 32 bits.
        const int64_t span = ticksOf(now) - (*encoded & kTickMask);
        // Division drops the fraction toward zero: 36 hours give 1 day and 2160 minutes. A clock
        // set back 90 minutes before the first boot gives 0 days and -90 minutes. The clamp
        // matters for minutes, which pass the int range after about 4083 years.
        auto whole = [span](int64_t ticksPerUnit) {
            return static_cast<int>(std::clamp<int64_t>(span / ticksPerUnit,
                                                        std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
        };
        days = whole(Ticks(std::chrono::days(1)).count());
        minutes = whole(Ticks(std::chrono::minutes(1)).count());
    }
    auto& analytics = AnalyticsClient::shared();
    analytics.setUserProperty("since_first_boot_days", std::to_string(days));
    analytics.setUserProperty("since_first_boot_minutes", std::to_string(minutes));
    engine::Log::info("since_first_boot_days:{}", days);
    engine::Log::info("since_first_boot_minutes:{}", minutes);
}

// Seven significant digits with trailing zeros dropped: 0.5625 stays "0.5625" and 14 becomes "14".
// The longest result, with sign and exponent, fits well within the 32 bytes.
std::string FirebaseAnalyticsUtility::FormatFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

void FirebaseAnalyticsUtility::SetUserPropertyAspectRatio() {
    int height = engine::Device::screenHeight();
    // Avoids dividing by zero; the property is then not set at all. Otherwise the ratio is width
    // over height, so a 1080 by 2400 screen reports 0.45.
    if (height == 0) return;
    float ratio = static_cast<float>(engine::Device::screenWidth()) / static_cast<float>(height);
    AnalyticsClient::shared().setUserProperty("aspect_ratio", FormatFloat(ratio));
}

void FirebaseAnalyticsUtility::SetUserPropertyAppVersion() {
    AnalyticsClient::shared().setUserProperty("app_version", engine::Device::appVersionName());
}

std::string FirebaseAnalyticsUtility::GetStatusString(int status) {
    switch (status) {
        case -1:
            return "undefined";
        case 1:
            return "restricted";
        case 2:
            return "denied";
        case 3:
            return "authorized";
        // Takes in 0 as well as any status without a case of its own, so callers always get a
        // usable string.
        default:
            return "notDetermined";
    }
}

void FirebaseAnalyticsUtility::LogEventATTDialogCallback(int status) {
    // Uses the same status strings as the current_att_status property, so the event and the
    // property can be compared directly.
    AnalyticsClient::shared().logEvent("ATTDialogCallback",
                                       {{"att_status", GetStatusString(status)}});
}

void FirebaseAnalyticsUtility::LogEventReviewRequestYes() {
    AnalyticsClient::shared().logEvent("review_request_yes");
}

void FirebaseAnalyticsUtility::LogEventReviewRequestLater() {
    AnalyticsClient::shared().logEvent("review_request_later");
}

void FirebaseAnalyticsUtility::LogEventStartGame() {
    AnalyticsClient::shared().logEvent("start_game");
}

void FirebaseAnalyticsUtility::LogEventEndGame(int score, int playtime) {
    // Both numbers are widened to int64_t, the integer type DumpAnalytics expects when it reads
    // parameters back.
    AnalyticsClient::shared().logEvent(
        "end_game", {{"score", int64_t{score}}, {"playtime", int64_t{playtime}}});
}

// The three review_request setters share one property name and differ only in the value, so a new
// answer belongs under the same name.
void FirebaseAnalyticsUtility::SetUserPropertyReviewRequestYes() {
    AnalyticsClient::shared().setUserProperty("review_request", "yes");
}

void FirebaseAnalyticsUtility::SetUserPropertyReviewRequestLater() {
    AnalyticsClient::shared().setUserProperty("review_request", "later");
}

void FirebaseAnalyticsUtility::SetUserPropertyReviewRequestNever() {
    AnalyticsClient::shared().setUserProperty("review_request", "never");
}

// The upper test is strict against 2147483648.0f because a float can't hold 2147483647 exactly;
// the next lower float is 2147483520. The lower test is strict as well, so -2147483648 itself
// reads as 0. An average of 12.9 is sent as 12, and -3.7 as -3.
void FirebaseAnalyticsUtility::SetUserPropertyAverageScore(float _score) {
    // Truncated toward zero; a value outside the int range (or NaN) reads as 0.
    int score = (_score > -2147483648.0f && _score < 2147483648.0f) ? static_cast<int>(_score) : 0;
    AnalyticsClient::shared().setUserProperty("average_score", std::to_string(score));
    engine::Log::info("average_score:{}", score);
}

void FirebaseAnalyticsUtility::SetUserPropertyBestScore(int score) {
    AnalyticsClient::shared().setUserProperty("best_score", std::to_string(score));
    engine::Log::info("best_score:{}", score);
}

void FirebaseAnalyticsUtility::SetUserPropertyATTStatus(int status) {
    AnalyticsClient::shared().setUserProperty("current_att_status", GetStatusString(status));
}

// Goes through FormatFloat so that a float such as 17.4f is sent as "17.4", without the digits of
// its binary approximation.
void FirebaseAnalyticsUtility::SetUserPropertyIOSVersion(float version) {
    AnalyticsClient::shared().setUserProperty("ios_version", FormatFloat(version));
}

}  // namespace Tamsel::Helper::Firebase
