#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace Tamsel::Helper::Firebase {

using sdk::remote_config::BoxedValue;
using sdk::remote_config::FetchFailureReason;
using sdk::remote_config::LastFetchStatus;
using sdk::remote_config::Task;

// isDebugBuild decides which path Fetch() takes. The default dialog contents are JSON with
// isDisplay false.
FirebaseRemoteConfigVariables::FirebaseRemoteConfigVariables()
    : isDebugBuild(Tamsel::Quillo14::GameManager::testMode),
      DEFAULT_CommonDialog_contents(R"({"isDisplay": false})") {}

// Detaches here too, for a component destroyed without onDestroy(); a second detach changes
// nothing.
FirebaseRemoteConfigVariables::~FirebaseRemoteConfigVariables() {
    detach();
}

void FirebaseRemoteConfigVariables::awake() {
    // A second copy destroys its own object and leaves before sdk_ and mainContext are set, so a
    // Fetch() on it takes the branch for a component that is not set up.
    if (_instance && _instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    _instance = this;
    mainContext = &world().mainThread();
    sdk_ = sdk::remote_config::RemoteConfigClient::shared();
    {
        std::lock_guard lock(handoff_->mutex);
        // Published last and under the lock: FetchComplete() uses sdk_ and mainContext unchecked,
        // so both must be set before a completion can find this component.
        handoff_->self = this;
    }
    world().dontDestroyOnLoad(&gameObject());
    SetDefaults();
}

void FirebaseRemoteConfigVariables::onDestroy() {
    detach();
}

void FirebaseRemoteConfigVariables::detach() {
    // Waits for a FetchComplete running on the worker to finish; later ones skip this component.
    std::lock_guard lock(handoff_->mutex);
    handoff_->self = nullptr;
}

// Each default serves twice: the SDK gets it here, and the getters pass it as their fallback. A
// new remote value needs an entry in this map as well as a getter.
void FirebaseRemoteConfigVariables::SetDefaults() {
    if (!sdk_) return;
    std::map<std::string, BoxedValue> defaults{
        {KEY_Banner_on, DEFAULT_Banner_on},
        {KEY_Banner_adaptive, DEFAULT_Banner_adaptive},
        {KEY_Banner_useTestId, DEFAULT_Banner_useTestId},
        {KEY_Interstitial_on, DEFAULT_Interstitial_on},
        {KEY_Interstitial_startCount, DEFAULT_Interstitial_startCount},
        {KEY_Interstitial_retryInterval, DEFAULT_Interstitial_retryInterval},
        {KEY_Interstitial_useTestId, DEFAULT_Interstitial_useTestId},
        {KEY_ReviewRequest_on, DEFAULT_ReviewRequest_on},
        {KEY_ReviewRequest_iosUseApi, DEFAULT_ReviewRequest_iosUseApi},
        {KEY_ReviewRequest_retryInterval, DEFAULT_ReviewRequest_retryInterval},
        {KEY_ReviewRequest_startCount, DEFAULT_ReviewRequest_startCount},
        {KEY_ReviewRequest_endCount, DEFAULT_ReviewRequest_endCount},
        {KEY_CommonDialog_contents, DEFAULT_CommonDialog_contents},
        {KEY_TrackingPermissionDialog_on, DEFAULT_TrackingPermissionDialog_on},
        {KEY_TrackingPermissionDialog_type, DEFAULT_TrackingPermissionDialog_type},
        {KEY_TrackingPermissionDialog_startCount, DEFAULT_TrackingPermissionDialog_startCount},
    };
    sdk_->setDefaultsAsync(defaults);
}

// ---- typed reads: any failure of the SDK gives the in-app default

bool FirebaseRemoteConfigVariables::readBool(const std::string& key, bool fallback) const {
    // Both the lookup and the conversion are inside the try, so a value that cannot be converted
    // ends in the fallback just as a failed lookup does. readLong() and readString() follow the
    // same pattern, so the getters need no error handling of their own.
    try {
        return sdk_ ? sdk_->getValue(key).booleanValue() : fallback;
    } catch (...) {
        return fallback;
    }
}

int64_t FirebaseRemoteConfigVariables::readLong(const std::string& key, int64_t fallback) const {
    try {
        return sdk_ ? sdk_->getValue(key).longValue() : fallback;
    } catch (...) {
        return fallback;
    }
}

std::string FirebaseRemoteConfigVariables::readString(const std::string& key,
                                                      const std::string& fallback) const {
    try {
        return sdk_ ? sdk_->getValue(key).stringValue() : fallback;
    } catch (...) {
        return fallback;
    }
}

// The getters keep no copy of their values: each call asks the SDK again, so a later call can
// return a newly activated value.
bool FirebaseRemoteConfigVariables::Banner_on() const {
    return readBool(KEY_Banner_on, DEFAULT_Banner_on);
}
bool FirebaseRemoteConfigVariables::Banner_adaptive() const {
    return readBool(KEY_Banner_adaptive, DEFAULT_Banner_adaptive);
}
bool FirebaseRemoteConfigVariables::Banner_useTestId() const {
    return readBool(KEY_Banner_useTestId, DEFAULT_Banner_useTestId);
}
bool FirebaseRemoteConfigVariables::Interstitial_on() const {
    return readBool(KEY_Interstitial_on, DEFAULT_Interstitial_on);
}
int64_t FirebaseRemoteConfigVariables::Interstitial_startCount() const {
    return readLong(KEY_Interstitial_startCount, DEFAULT_Interstitial_startCount);
}
int64_t FirebaseRemoteConfigVariables::Interstitial_retryInterval() const {
    return readLong(KEY_Interstitial_retryInterval, DEFAULT_Interstitial_retryInterval);
}
bool FirebaseRemoteConfigVariables::Interstitial_useTestId() const {
    return readBool(KEY_Interstitial_useTestId, DEFAULT_Interstitial_useTestId);
}
bool FirebaseRemoteConfigVariables::ReviewRequest_on() const {
    return readBool(KEY_ReviewRequest_on, DEFAULT_ReviewRequest_on);
}
bool FirebaseRemoteConfigVariables::ReviewRequest_iosUseApi() const {
    return readBool(KEY_ReviewRequest_iosUseApi, DEFAULT_ReviewRequest_iosUseApi);
}
int64_t FirebaseRemoteConfigVariables::ReviewRequest_retryInterval() const {
    return readLong(KEY_ReviewRequest_retryInterval, DEFAULT_ReviewRequest_retryInterval);
}
int64_t FirebaseRemoteConfigVariables::ReviewRequest_startCount() const {
    return readLong(KEY_ReviewRequest_startCount, DEFAULT_ReviewRequest_startCount);
}
int64_t FirebaseRemoteConfigVariables::ReviewRequest_endCount() const {
    return readLong(KEY_ReviewRequest_endCount, DEFAULT_ReviewRequest_endCount);
}
std::string FirebaseRemoteConfigVariables::CommonDialog_contents() const {
    return readString(KEY_CommonDialog_contents, DEFAULT_CommonDialog_contents);
}
bool FirebaseRemoteConfigVariables::TrackingPermissionDialog_on() const {
    return readBool(KEY_TrackingPermissionDialog_on, DEFAULT_TrackingPermissionDialog_on);
}
int64_t FirebaseRemoteConfigVariables::TrackingPermissionDialog_type() const {
    return readLong(KEY_TrackingPermissionDialog_type, DEFAULT_TrackingPermissionDialog_type);
}
int64_t FirebaseRemoteConfigVariables::TrackingPermissionDialog_startCount() const {
    return readLong(KEY_TrackingPermissionDialog_startCount,
                    DEFAULT_TrackingPermissionDialog_startCount);
}

// ---- fetch

std::function<void(Task<>)> FirebaseRemoteConfigVariables::completion() const {
    // The lambda captures the handoff and not this, because it may run after the component is
    // gone. FetchComplete() runs with the mutex held, so nothing in it may lead to detach(), which
    // takes the same lock.
    return [handoff = handoff_](Task<> task) {
        std::lock_guard lock(handoff->mutex);
        if (handoff->self) handoff->self->FetchComplete(task);
    };
}

// The callback is stored first because every path that ends reads it from FetchEnd. A second
// Fetch() before the first has ended replaces it, and both endings then call the newer one.
void FirebaseRemoteConfigVariables::Fetch(std::function<void()> endCallBack) {
    FetchEnd = std::move(endCallBack);
    if (!sdk_ || !mainContext) {
        // Not set up (a copy that destroyed itself at creation, or one that never woke): there
        // is nothing to fetch with, but the caller still hears once, on the main thread.
        engine::Log::warn("FirebaseRemoteConfig: no remote-config client; the defaults apply");
        endOnMainThread(mainContext ? *mainContext : world().mainThread());
        return;
    }
    if (!isDebugBuild) {
        // Without an argument the SDK's own cache age applies, so this may be answered from values
        // fetched earlier.
        sdk_->fetchAsync().continueWith(completion());
        return;
    }
    engine::Log::info("FirebaseRemoteConfig: debug mode version check");
    // Starts from the current settings, so those not changed here keep their values.
    auto settings = sdk_->configSettings();
    settings.fetchTimeoutInMilliseconds = 3000;
    settings.isDeveloperMode = true;
    engine::Ref<FirebaseRemoteConfigVariables> self(this);
    // The fetch waits for the settings, otherwise it could start with the old timeout. The
    // continuation runs on the main thread, where the Ref is checked before use; a component
    // destroyed meanwhile fetches nothing. The age of 0 ms accepts no cached values, so test
    // builds see changes at once.
    sdk_->setConfigSettingsAsync(settings).continueWithOnMainThread(*mainContext, [self](Task<>) {
        if (auto* me = self.get(); me && me->sdk_)
            me->sdk_->fetchAsync(std::chrono::milliseconds(0)).continueWith(me->completion());
    });
}

void FirebaseRemoteConfigVariables::FetchComplete(const Task<>& fetchTask) {
    if (fetchTask.isCanceled())
        engine::Log::info("FirebaseRemoteConfig: Fetch canceled.");
    else if (fetchTask.isFaulted())
        engine::Log::info("FirebaseRemoteConfig: Fetch encountered an error.");
    else if (fetchTask.isCompleted())
        engine::Log::info("FirebaseRemoteConfig: Fetch completed successfully!");

    auto info = sdk_->info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            engine::Log::info("FirebaseRemoteConfig: Remote data loaded and ready.");
            sdk_->activateAsync();
            break;
        case LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case FetchFailureReason::Error:
                    engine::Log::info("FirebaseRemoteConfig: Fetch failed for unknown reason");
                    break;
                case FetchFailureReason::Throttled:
                    engine::Log::info(
                        "FirebaseRemoteConfig: Fetch throttled until {}",
                        engine::WallClock::format(engine::WallClock::toLocal(info.throttledEndTime),
                                                  "yyyy-MM-dd HH:mm:ss"));
                    break;
                case FetchFailureReason::Invalid:
                    break;
            }
            break;
        case LastFetchStatus::Pending:
            engine::Log::info("FirebaseRemoteConfig: Latest Fetch call still pending.");
            break;
    }

    auto flag = [](bool b) { return b ? "True" : "False"; };
    // One message of several lines; the values come from the server, so each line is escaped
    // on its own and none can add a line.
    std::vector<std::string> listing = {"FirebaseRemoteConfigVariables..."};
    auto line = [&listing](const char* label, const std::string& value) {
        listing.push_back(label + value);
    };
    line("Banner_on: ", flag(Banner_on()));
    line("Banner_adaptive: ", flag(Banner_adaptive()));
    line("Banner_useTestId: ", flag(Banner_useTestId()));
    line("Interstitial_on: ", flag(Interstitial_on()));
    line("Interstitial_startCount: ", std::to_string(Interstitial_startCount()));
    line("Interstitial_retryInterval: ", std::to_string(Interstitial_retryInterval()));
    line("Interstitial_useTestId: ", flag(Interstitial_useTestId()));
    line("ReviewRequest_on: ", flag(ReviewRequest_on()));
    line("ReviewRequest_iosUseApi: ", flag(ReviewRequest_iosUseApi()));
    line("ReviewRequest_retryInterval: ", std::to_string(ReviewRequest_retryInterval()));
    line("ReviewRequest_startCount: ", std::to_string(ReviewRequest_startCount()));
    line("ReviewRequest_endCount: ", std::to_string(ReviewRequest_endCount()));
    line("CommonDialog_contents: ", CommonDialog_contents());
    line("TrackingPermissionDialog_on: ", flag(TrackingPermissionDialog_on()));
    line("TrackingPermissionDialog_type: ", std::to_string(TrackingPermissionDialog_type()));
    line("TrackingPermissionDialog_startCount: ",
         std::to_string(TrackingPermissionDialog_startCount()));
    engine::Log::infoLines(listing);

    endOnMainThread(*mainContext);
}

void FirebaseRemoteConfigVariables::endOnMainThread(engine::MainThreadContext& context) {
    // FetchEnd is read on the main thread when the call runs, never here on the worker.
    engine::Ref<FirebaseRemoteConfigVariables> self(this);
    // Posted, not called, because the caller's code expects the main thread and must not run under
    // the handoff lock. If the component is gone by then, or no callback was given, nothing is
    // called.
    context.post([self] {
        if (auto* me = self.get(); me && me->FetchEnd) me->FetchEnd();
    });
}

}  // namespace Tamsel::Helper::Firebase
