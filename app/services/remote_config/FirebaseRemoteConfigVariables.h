#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MainThreadContext.h"
#include "engine/core/Ref.h"
#include "sdk/remote_config/RemoteConfigClient.h"

namespace Tamsel::Helper::Firebase {

// The app's holder of remotely tunable switches and counts. It registers the in-app defaults,
// fetches once per launch when asked, and answers typed reads that fall back to the default
// whenever the SDK cannot give a value of the right type. One per app, kept across scene loads.
class FirebaseRemoteConfigVariables : public engine::Component {
public:
    FirebaseRemoteConfigVariables();
    ~FirebaseRemoteConfigVariables() override;

    // Captured at creation; runs the end-of-fetch callback on the main thread.
    engine::MainThreadContext* mainContext = nullptr;
    // From GameManager::testMode at construction: fetches ignore the cache, 3 s time-out.
    bool isDebugBuild = false;

    const std::string KEY_Banner_on = "Banner_on";
    const std::string KEY_Banner_adaptive = "Banner_adaptive";
    const std::string KEY_Banner_useTestId = "Banner_useTestId";
    const std::string KEY_Interstitial_on = "Interstitial_on";
    const std::string KEY_Interstitial_startCount = "Interstitial_startCount";
    const std::string KEY_Interstitial_retryInterval = "Interstitial_retryInterval";
    const std::string KEY_Interstitial_useTestId = "Interstitial_useTestId";
    const std::string KEY_ReviewRequest_on = "ReviewRequest_on";
    const std::string KEY_ReviewRequest_iosUseApi = "ReviewRequest_iosUseApi";
    const std::string KEY_ReviewRequest_retryInterval = "ReviewRequest_retryInterval";
    const std::string KEY_ReviewRequest_startCount = "ReviewRequest_startCount";
    const std::string KEY_ReviewRequest_endCount = "ReviewRequest_endCount";
    const std::string KEY_CommonDialog_contents = "CommonDialog_contents";
    const std::string KEY_TrackingPermissionDialog_on = "TrackingPermissionDialog_on";
    const std::string KEY_TrackingPermissionDialog_type = "TrackingPermissionDialog_type";
    const std::string KEY_TrackingPermissionDialog_startCount =
        "TrackingPermissionDialog_startCount";

    static constexpr bool DEFAULT_Banner_on = true;
    static constexpr bool DEFAULT_Banner_adaptive = false;
    static constexpr bool DEFAULT_Banner_useTestId = false;
    static constexpr bool DEFAULT_Interstitial_on = true;
    static constexpr int64_t DEFAULT_Interstitial_startCount = 3;
    static constexpr int64_t DEFAULT_Interstitial_retryInterval = 50;
    static constexpr bool DEFAULT_Interstitial_useTestId = false;
    static constexpr bool DEFAULT_ReviewRequest_on = true;
    static constexpr bool DEFAULT_ReviewRequest_iosUseApi = true;
    static constexpr int64_t DEFAULT_ReviewRequest_retryInterval = 2880;
    static constexpr int64_t DEFAULT_ReviewRequest_startCount = 3;
    static constexpr int64_t DEFAULT_ReviewRequest_endCount = 3;
    std::string DEFAULT_CommonDialog_contents;
    static constexpr bool DEFAULT_TrackingPermissionDialog_on = false;
    static constexpr int64_t DEFAULT_TrackingPermissionDialog_type = 0;
    static constexpr int64_t DEFAULT_TrackingPermissionDialog_startCount = 2;

    // Set by each Fetch; invoked once on the main thread when that fetch has been handled.
    std::function<void()> FetchEnd;

    // The singleton; null before it exists and after it is gone.
    static FirebaseRemoteConfigVariables* Instance() { return _instance.get(); }

    bool Banner_on() const;
    bool Banner_adaptive() const;
    bool Banner_useTestId() const;
    bool Interstitial_on() const;
    int64_t Interstitial_startCount() const;
    int64_t Interstitial_retryInterval() const;
    bool Interstitial_useTestId() const;
    bool ReviewRequest_on() const;
    bool ReviewRequest_iosUseApi() const;
    int64_t ReviewRequest_retryInterval() const;
    int64_t ReviewRequest_startCount() const;
    int64_t ReviewRequest_endCount() const;
    std::string CommonDialog_contents() const;
    bool TrackingPermissionDialog_on() const;
    int64_t TrackingPermissionDialog_type() const;
    int64_t TrackingPermissionDialog_startCount() const;

    void SetDefaults();
    // Starts a fetch and returns at once; `endCallBack` (may be empty) runs later on the main
    // thread, whatever the outcome.
    void Fetch(std::function<void()> endCallBack);
    // The continuation of a fetch (runs on the SDK's worker thread).
    void FetchComplete(const sdk::remote_config::Task<>& fetchTask);

    void awake() override;
    void onDestroy() override;

private:
    // Lets a fetch that finishes on the worker thread reach this component only while it lives.
    struct Handoff {
        std::mutex mutex;
        FirebaseRemoteConfigVariables* self = nullptr;
    };

    bool readBool(const std::string& key, bool fallback) const;
    int64_t readLong(const std::string& key, int64_t fallback) const;
    std::string readString(const std::string& key, const std::string& fallback) const;
    std::function<void(sdk::remote_config::Task<>)> completion() const;
    // Posts the call of FetchEnd (as it is then) to the main thread.
    void endOnMainThread(engine::MainThreadContext& context);
    void detach();

    static inline engine::Ref<FirebaseRemoteConfigVariables> _instance;
    std::shared_ptr<sdk::remote_config::RemoteConfigClient> sdk_;
    std::shared_ptr<Handoff> handoff_ = std::make_shared<Handoff>();
};

}  // namespace Tamsel::Helper::Firebase
