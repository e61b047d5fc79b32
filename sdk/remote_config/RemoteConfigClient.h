#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/remote_config/ConfigInfo.h"
#include "sdk/remote_config/ConfigSettings.h"
#include "sdk/remote_config/ConfigValue.h"
#include "sdk/remote_config/Task.h"

namespace sdk::remote_config {

struct HttpResult;

struct RemoteConfigOptions {
    using TimePoint = std::chrono::system_clock::time_point;

    // Where the document is fetched (http or https). Empty: every fetch fails at once.
    std::string address;
    // The file that keeps fetched and activated values across launches. Empty: memory only.
    std::filesystem::path storageFile;
    // Read only on the threads that call the client, never on its worker. Empty: system clock.
    std::function<TimePoint()> clock;
    ConfigSettings settings;
    // The client's own limit: at most this many server fetches per window (unless developer
    // mode); one more throttles until the oldest leaves the window.
    int maxFetchesPerWindow = 5;
    std::chrono::milliseconds fetchWindow = std::chrono::hours(1);
    // A 429 without a usable Retry-After throttles this long.
    std::chrono::seconds defaultThrottle = std::chrono::seconds(60);
};

// Our stand-in for the remote-config service SDK. The document is one JSON object of key →
// value. Every operation is safe from any thread; a fetch runs on a worker thread and finishes
// its task there.
class RemoteConfigClient {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* kDefaultFileName = "remote_config.json";

    explicit RemoteConfigClient(RemoteConfigOptions options = {});
    // Cancels a fetch in flight (its task ends cancelled, continuations included) and waits for it.
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Replaces the in-app defaults.
    Task<> setDefaultsAsync(const std::map<std::string, BoxedValue>& defaults);
    // The activated remote value, else the default, else a value of source Static.
    ConfigValue getValue(const std::string& key) const;

    // With the minimum fetch interval as the cache expiry.
    Task<> fetchAsync();
    // A successful fetch younger than `cacheExpiration` answers from the cache. While a fetch
    // is in flight, its task is returned.
    Task<> fetchAsync(std::chrono::milliseconds cacheExpiration);
    // Makes the last fetched values the active ones; true when that changed them.
    Task<bool> activateAsync();

    ConfigSettings configSettings() const;
    // A zero fetch time-out is refused (the task faults and the settings stay).
    Task<> setConfigSettingsAsync(const ConfigSettings& settings);

    ConfigInfo info() const;
    const std::string& address() const { return options_.address; }

    // The process-wide client (never null): one with no address and no storage until the
    // runtime installs one. Install on the main thread; a replaced client ends as its last
    // holder lets go.
    static std::shared_ptr<RemoteConfigClient> shared();
    static void install(std::shared_ptr<RemoteConfigClient> client);

private:
    using Values = std::map<std::string, std::string>;

    TimePoint now() const;
    void runFetch(TaskSource<> source, TimePoint started, uint64_t timeoutMs);
    // Returns the fault message, empty on success. Called with mutex_ held.
    std::string applyResult(const HttpResult& r, TimePoint started);
    void load();
    // Moves a damaged storage file aside (one log line).
    void setAside(const std::string& why);
    void persistLocked() const;

    RemoteConfigOptions options_;
    mutable std::mutex mutex_;
    Values defaults_;
    Values fetched_;
    std::optional<TimePoint> fetchedTime_;
    std::string fetchedFrom_;
    // The storage file could not be read (not damaged): this run never writes over it.
    bool storageUnreadable_ = false;
    Values active_;
    ConfigInfo info_;
    std::deque<TimePoint> recentFetches_;
    std::optional<Task<>> inFlight_;
    struct WorkerHandle;
    std::unique_ptr<WorkerHandle> worker_;  // started by the first server fetch
    std::atomic<bool> cancel_{false};
};

}  // namespace sdk::remote_config
