#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tamsel::Helper::TamselAccessLogger {

// Reports app use to the maker's web host: at launch and on every return to the foreground,
// at most once per 60 minutes, one HTTP GET whose path names the app and the device language
// and whose query carries the user id, the country and the version code. The answer is only
// logged. Kept across scene loads for the whole run.
class TamselAccessLogger : public engine::Component {
public:
    static constexpr int CONNECTION_TIMEOUT = 10;  // seconds
    // The maker's web host (build setting "webHost"): scheme and host, no trailing slash.
    static std::string BASE_URL();
    // iOS phone and tablet addresses, never chosen on Android.
    static std::string kPhoneAdFlagURL_JP() {
        return BASE_URL() + "/apps_settings/ipn/ad/Quillo14JP";
    }
    static std::string kPhoneAdFlagURL_EN() {
        return BASE_URL() + "/apps_settings/ipn/ad/Quillo14EN";
    }
    static std::string kPadAdFlagURL_JP() {
        return BASE_URL() + "/apps_settings/ipa/ad/Quillo14PadJP";
    }
    static std::string kPadAdFlagURL_EN() {
        return BASE_URL() + "/apps_settings/ipa/ad/Quillo14PadEN";
    }
    static std::string kAndroidAdFlagURL_JP() {
        return BASE_URL() + "/apps_settings/and/ad/Quillo14JP";
    }
    static std::string kAndroidAdFlagURL_EN() {
        return BASE_URL() + "/apps_settings/and/ad/Quillo14EN";
    }
    static constexpr const char* prefKeySendLogInterval = "prefKeySendLogInterval";
    static constexpr const char* dateTimeStrFormat = "yyyyMMddHHmmssfff";
    static constexpr double sendLogInterval = 60.0;  // minutes
    // A stored send time further ahead than this is a wrong clock, not a recent send.
    static constexpr double futureToleranceMinutes = 24 * 60.0;
    // How much of a response body reaches the log.
    static constexpr size_t kLoggedBodyBytes = 1024;
    // Only the start of the answer is ever logged: a longer one stops its transfer.
    static constexpr size_t kMaxBodyBytes = 4 * 1024;

    void SendLog();
    // True when an hour has passed since the stored send time (or none is usable); it has
    // then already stored the current time.
    bool checkInterval();
    bool isJP() const;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    engine::Routine _SendLog();
};

}  // namespace Tamsel::Helper::TamselAccessLogger
