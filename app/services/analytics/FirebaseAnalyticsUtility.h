#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamsel::Helper::Firebase {

// The app's one gateway to analytics: every event and user property it reports, and the total
// foreground play time kept in the preferences store. One per app, kept across scene loads.
class FirebaseAnalyticsUtility : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* prefKeyFirstBootDateTimeUTCStr = "prefKeyFirstBootDateTimeUTCStr";
    static constexpr const char* prefKeyPlayTimeSeconds = "prefKeyPlayTimeSeconds";

    // When the current foreground period began (creation or last resume).
    TimePoint resumeDateTimeUTC{};

    // The singleton; null before it exists and after it is gone.
    static FirebaseAnalyticsUtility* Instance() { return _instance.get(); }

    void LogEventATTDialogCallback(int status);
    void LogEventReviewRequestYes();
    void LogEventReviewRequestLater();
    void LogEventStartGame();
    void LogEventEndGame(int score, int playtime);

    void SetUserPropertyReviewRequestYes();
    void SetUserPropertyReviewRequestLater();
    void SetUserPropertyReviewRequestNever();
    void SetUserPropertyAppVersion();
    void SetUserPropertyAspectRatio();
    void SetUserPropertySinceFirstBoot();
    void SetUserPropertyPlayTime();
    void SetUserPropertyAverageScore(float _score);
    void SetUserPropertyBestScore(int score);
    void SetUserPropertyATTStatus(int status);
    void SetUserPropertyIOSVersion(float version);

    static std::string GetStatusString(int status);

    // Adds the foreground time not yet counted to the stored total.
    void SavePlayTimeSeconds();

    // 100-ns ticks since 0001-01-01 UTC with the UTC mark (bit 62), as stored; and back.
    static int64_t EncodeUtcTicks(TimePoint t);
    static TimePoint DecodeUtcTicks(int64_t stored);
    // Up to 7 significant digits, shortest form ("0.4615385", "14.5").
    static std::string FormatFloat(float value);

    void awake() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    TimePoint nowUtc() const;

    static inline engine::Ref<FirebaseAnalyticsUtility> _instance;
    // Between a pause and the next resume nothing is in the foreground: a quit then must not
    // count the span since the last resume again.
    bool inForeground_ = true;
};

}  // namespace Tamsel::Helper::Firebase
