#include "sdk/remote_config/RemoteConfigClient.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"
#include "engine/storage/FileSystem.h"
#include "sdk/remote_config/HttpGet.h"

namespace sdk::remote_config {
namespace {

using json = nlohmann::json;
using Clock = std::chrono::system_clock;

int64_t toMs(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
// Stored times lie between 1970 and what a time point holds, with room left for the fetch
// window and throttle spans added to them.
constexpr int64_t kMaxStoredMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count() -
    int64_t{400} * 24 * 3600 * 1000;
Clock::time_point fromMs(int64_t ms) {
    return Clock::time_point(std::chrono::milliseconds(std::clamp<int64_t>(ms, 0, kMaxStoredMs)));
}
// A stored time: an integer only (1e300 or "soon" read as 0), clamped as above.
int64_t msFrom(const json& v) {
    if (v.is_number_unsigned())
        return static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), kMaxStoredMs));
    if (v.is_number_integer()) return std::clamp<int64_t>(v.get<int64_t>(), 0, kMaxStoredMs);
    return 0;
}
// The longest cache expiry honoured; longer ones (a setting of 1e19 ms, say) are held to it.
constexpr std::chrono::milliseconds kMaxCacheExpiration = std::chrono::hours(24 * 365);

// These words go into the saved file and load() compares against them, so renaming "success" would
// make files already saved read as failures.
const char* statusName(LastFetchStatus s) {
    switch (s) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Pending:
            return "pending";
        case LastFetchStatus::Failure:
            break;
    }
    return "failure";
}
const char* reasonName(FetchFailureReason r) {
    switch (r) {
        case FetchFailureReason::Throttled:
            return "throttled";
        case FetchFailureReason::Error:
            return "error";
        case FetchFailureReason::Invalid:
            break;
    }
    return "invalid";
}

// The remote document: one object; each member's value as text. A null member is no value.
// Nesting is bounded before parsing: a member's value is written back as text recursively.
std::optional<std::map<std::string, std::string>> parseDocument(const std::string& body) {
    std::optional<json> doc = engine::JsonReader::tryParse(body);
    if (!doc || !doc->is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    engine::JsonObjectReader(*doc).each([&](const std::string& key, const json& v) {
        if (!v.is_null()) out[key] = v.is_string() ? v.get<std::string>() : v.dump();
    });
    return out;
}

json valuesToJson(const std::map<std::string, std::string>& v) {
    json o = json::object();
    for (auto& [k, s] : v) o[k] = s;
    return o;
}
std::map<std::string, std::string> valuesFromJson(const json* o) {
    std::map<std::string, std::string> out;
    if (!o || !o->is_object()) return out;
    for (auto& [k, v] : o->items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

// Runs queued fetches one after another. Holds only its own state, so it may outlive a client
// destroyed from one of its own continuations.
struct Worker {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    bool stop = false;

    // The pointer is taken by value, so the queue and its mutex last until the loop returns, even
    // on a detached thread.
    static void loop(std::shared_ptr<Worker> w) {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(w->mutex);
                w->cv.wait(lock, [&] { return w->stop || !w->jobs.empty(); });
                // Stopping does not drop work: the loop leaves only when the queue is empty, so
                // jobs still waiting are run first.
                if (w->jobs.empty()) return;
                job = std::move(w->jobs.front());
                w->jobs.pop_front();
            }
            // Runs with the queue unlocked, so that new jobs can be added during a long transfer.
            job();
        }
    }
};

std::mutex g_sharedMutex;
std::shared_ptr<RemoteConfigClient> g_shared;

}  // namespace

struct RemoteConfigClient::WorkerHandle {
    std::shared_ptr<Worker> state = std::make_shared<Worker>();
    std::thread thread;
};

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options) : options_(std::move(options)) {
    // curl takes a time-out of 0 as no limit, so 0 is replaced here and refused in
    // setConfigSettingsAsync.
    if (options_.settings.fetchTimeoutInMilliseconds == 0)
        options_.settings.fetchTimeoutInMilliseconds = ConfigSettings::kDefaultFetchTimeoutMs;
    load();
}

RemoteConfigClient::~RemoteConfigClient() {
    // Raised before the join: a running transfer aborts and a job still queued skips its GET, so
    // the join need not wait out the whole time-out.
    cancel_ = true;
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->state->mutex);
        worker_->state->stop = true;
    }
    worker_->state->cv.notify_all();
    // A thread cannot join itself, so in that case it is detached and finishes on its own
    // reference to the Worker.
    if (worker_->thread.get_id() == std::this_thread::get_id())
        worker_->thread.detach();  // released from one of our own continuations
    else if (worker_->thread.joinable())
        worker_->thread.join();
}

RemoteConfigClient::TimePoint RemoteConfigClient::now() const {
    return options_.clock ? options_.clock() : Clock::now();
}

// Replaces the whole set: a key missing from the new map loses its earlier default. Defaults are
// not saved to the storage file.
Task<> RemoteConfigClient::setDefaultsAsync(const std::map<std::string, BoxedValue>& defaults) {
    Values v;
    for (auto& [k, b] : defaults) v[k] = ConfigValue::textOf(b);
    std::lock_guard lock(mutex_);
    defaults_ = std::move(v);
    return TaskSource<>::completed();
}

// A fetched value that has not been activated is not seen here. A key in neither set gives an
// empty text with source Static.
ConfigValue RemoteConfigClient::getValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ValueSource::Default};
    return {};
}

Task<> RemoteConfigClient::fetchAsync() {
    uint64_t interval;
    {
        // Released before the other overload is called, since that one locks mutex_ itself.
        std::lock_guard lock(mutex_);
        interval = options_.settings.minimumFetchIntervalInMilliseconds;
    }
    // The cap is applied while the number is still unsigned: 1e19 cast directly would turn
    // negative, be clamped to 0 and switch the cache off.
    return fetchAsync(std::chrono::milliseconds(static_cast<int64_t>(
        std::min<uint64_t>(interval, static_cast<uint64_t>(kMaxCacheExpiration.count())))));
}

Task<> RemoteConfigClient::fetchAsync(std::chrono::milliseconds cacheExpiration) {
    const TimePoint started = now();
    std::lock_guard lock(mutex_);
    if (inFlight_) return *inFlight_;

    auto fail = [&](FetchFailureReason reason, std::string why) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        persistLocked();
        return TaskSource<>::faulted(std::move(why));
    };
    if (options_.address.empty())
        return fail(FetchFailureReason::Error, "no remote-config address is configured");
    // The transport blocks its worker thread; a build without threads has none to block.
    if (!engine::Threads::available())
        return fail(FetchFailureReason::Error, "this build fetches only where it has threads");
    if (started < info_.throttledEndTime)
        return fail(FetchFailureReason::Throttled, "fetching is throttled");
    cacheExpiration =
        std::clamp(cacheExpiration, std::chrono::milliseconds(0), kMaxCacheExpiration);
    if (fetchedTime_ && fetchedFrom_ == options_.address && started >= *fetchedTime_ &&
        std::chrono::duration_cast<std::chrono::milliseconds>(started - *fetchedTime_) <
            cacheExpiration) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        return TaskSource<>::completed();
    }
    while (!recentFetches_.empty() && (recentFetches_.front() + options_.fetchWindow <= started ||
                                       recentFetches_.front() > started))
        recentFetches_.pop_front();
    if (!options_.settings.isDeveloperMode &&
        static_cast<int>(recentFetches_.size()) >= options_.maxFetchesPerWindow) {
        info_.throttledEndTime = recentFetches_.front() + options_.fetchWindow;
        return fail(FetchFailureReason::Throttled, "too many fetches");
    }
    recentFetches_.push_back(started);
    info_.lastFetchStatus = LastFetchStatus::Pending;
    info_.lastFetchFailureReason = FetchFailureReason::Invalid;

    TaskSource<> source;
    inFlight_ = source.task();
    if (!worker_) {
        worker_ = std::make_unique<WorkerHandle>();
        worker_->thread = std::thread(Worker::loop, worker_->state);
    }
    uint64_t timeout = options_.settings.fetchTimeoutInMilliseconds;
    {
        std::lock_guard wl(worker_->state->mutex);
        worker_->state->jobs.push_back(
            [this, source, started, timeout] { runFetch(source, started, timeout); });
    }
    worker_->state->cv.notify_one();
    return *inFlight_;
}

// Runs on the worker thread. The GET is done without mutex_, so reads and activation go on
// meanwhile. The result is stored and inFlight_ cleared under one lock, so the next fetchAsync
// sees either the running task or the finished state; the task is settled after unlocking, so a
// continuation can call back into the client.
void RemoteConfigClient::runFetch(TaskSource<> source, TimePoint started, uint64_t timeoutMs) {
    HttpResult r;
    if (cancel_) {
        r.aborted = true;
        r.error = "cancelled";
    } else {
        r = httpGet(options_.address, timeoutMs, cancel_);
    }
    std::string fault;
    bool cancelled = false;
    {
        std::lock_guard lock(mutex_);
        // A cancelled fetch still passes through applyResult, which records and saves it as a
        // failure with reason Error.
        cancelled = r.aborted && cancel_;
        fault = applyResult(r, started);
        inFlight_.reset();
    }
    // Nothing of this client is touched from here on: a continuation may let the client go.
    if (cancelled)
        source.setCancelled();
    else if (!fault.empty())
        source.setException(std::move(fault));
    else
        source.setResult();
}

// The caller must hold mutex_. An empty answer means success. A failure leaves fetched_ and its
// time untouched, so an earlier document can still be activated.
std::string RemoteConfigClient::applyResult(const HttpResult& r, TimePoint started) {
    auto fail = [&](FetchFailureReason reason, std::string why) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        persistLocked();
        engine::Log::warn("Remote config: fetch from {} failed: {}", options_.address, why);
        return why;
    };
    if (!r.transportOk) return fail(FetchFailureReason::Error, r.error);
    if (r.status == 429) {
        // A Retry-After of 100000 seconds is held to 86400, matching the one-day limit load() puts
        // on a stored end. The wait counts from the start of the fetch, not from the answer.
        auto wait = r.retryAfterSeconds
                        ? std::chrono::seconds(std::min<int64_t>(*r.retryAfterSeconds, 24 * 3600))
                        : options_.defaultThrottle;
        info_.throttledEndTime = started + wait;
        return fail(FetchFailureReason::Throttled, "the server throttles fetching (429)");
    }
    if (r.status != 200)
        return fail(FetchFailureReason::Error, "HTTP status " + std::to_string(r.status));
    auto values = parseDocument(r.body);
    if (!values)
        return fail(FetchFailureReason::Error,
                    "the document is not one JSON object (or nests too deeply)");
    fetched_ = std::move(*values);
    // The cache age is measured from when the fetch started, so a slow transfer does not lengthen
    // it.
    fetchedTime_ = started;
    fetchedFrom_ = options_.address;
    info_.fetchTime = started;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    persistLocked();
    return {};
}

Task<bool> RemoteConfigClient::activateAsync() {
    TaskSource<bool> source;
    std::lock_guard lock(mutex_);
    // fetchedTime_, not an empty fetched_, tells whether there is a document, as {} is a valid one
    // that clears the active set. Before any fetch the answer is false and nothing changes.
    bool changed = fetchedTime_.has_value() && active_ != fetched_;
    if (fetchedTime_) active_ = fetched_;
    if (changed) persistLocked();
    source.setResult(changed);
    return source.task();
}

ConfigSettings RemoteConfigClient::configSettings() const {
    std::lock_guard lock(mutex_);
    return options_.settings;
}

// Replaces all settings for later fetches; a queued one keeps its time-out. They are not written
// to the storage file.
Task<> RemoteConfigClient::setConfigSettingsAsync(const ConfigSettings& settings) {
    if (settings.fetchTimeoutInMilliseconds == 0)
        return TaskSource<>::faulted("the fetch time-out must be positive");
    std::lock_guard lock(mutex_);
    options_.settings = settings;
    return TaskSource<>::completed();
}

ConfigInfo RemoteConfigClient::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void RemoteConfigClient::load() {
    if (options_.storageFile.empty()) return;
    // What a save cut short by a kill left behind; only this client writes them.
    engine::FileSystem::removeStaleTemporaries(options_.storageFile.parent_path(),
                                               options_.storageFile.filename().string());
    std::error_code ec;
    if (!std::filesystem::exists(options_.storageFile, ec) && !ec) return;
    engine::FileSystem::ReadError readError = engine::FileSystem::ReadError::None;
    auto text = engine::FileSystem::readText(options_.storageFile, &readError);
    if (!text && readError == engine::FileSystem::ReadError::Missing) return;
    if (!text) {
        // Not damage: left as it is, and this run works from defaults in memory.
        storageUnreadable_ = true;
        engine::Log::error(
            "Remote config: {} is not read ({}); left as it is, this run saves nothing over it",
            options_.storageFile.string(),
            readError == engine::FileSystem::ReadError::NotRegularFile ? "not a regular file"
                                                                       : "it cannot be read");
        return;
    }
    std::optional<json> doc = engine::JsonReader::tryParse(*text);
    if (!doc || !doc->is_object()) {
        setAside("not a stored config");
        return;
    }
    // A file anything may have written: each member is used only when it has its own type.
    const engine::JsonObjectReader stored(*doc);
    auto ms = [&](const char* key) {
        const json* v = stored.peek(key);
        return v ? msFrom(*v) : 0;
    };
    auto textOr = [&](const char* key, const char* fallback) {
        const std::string* s = stored.textIf(key);
        return s ? *s : std::string(fallback);
    };
    fetched_ = valuesFromJson(stored.peek("fetched"));
    active_ = valuesFromJson(stored.peek("active"));
    if (const json* v = stored.peek("fetchedTimeMs"); v && v->is_number_integer())
        fetchedTime_ = fromMs(msFrom(*v));
    fetchedFrom_ = textOr("fetchedFrom", "");
    info_.fetchTime = fromMs(ms("fetchTimeMs"));
    // The client throttles for a day at most; a stored end further off is damage, not a
    // reason never to fetch again.
    info_.throttledEndTime =
        std::min(fromMs(ms("throttledEndTimeMs")), now() + std::chrono::hours(24));
    std::string status = textOr("lastFetchStatus", "failure");
    std::string reason = textOr("lastFetchFailureReason", "invalid");
    // A fetch that was pending when the last run ended never finished.
    info_.lastFetchStatus =
        status == "success" ? LastFetchStatus::Success : LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason == "throttled" ? FetchFailureReason::Throttled
                                   : reason == "error" || status == "pending"
                                       ? FetchFailureReason::Error
                                       : FetchFailureReason::Invalid;
    if (const json* recent = stored.peek("recentFetchesMs"); recent && recent->is_array())
        for (auto& t : *recent)
            if (t.is_number_integer()) recentFetches_.push_back(fromMs(msFrom(t)));
}

void RemoteConfigClient::setAside(const std::string& why) {
    // Kept rather than overwritten by the next save, so it can still be looked at.
    std::string error;
    auto aside = engine::FileSystem::moveAside(options_.storageFile, &error);
    if (aside && !aside->empty())
        engine::Log::warn("Remote config: {} is damaged ({}); kept as {}, starting empty",
                          options_.storageFile.string(), why, aside->filename().string());
    else if (!aside)
        engine::Log::error("Remote config: {} is damaged ({}) and cannot be moved aside: {}",
                           options_.storageFile.string(), why, error);
}

void RemoteConfigClient::persistLocked() const {
    if (options_.storageFile.empty() || storageUnreadable_) return;
    json doc;
    doc["version"] = 1;
    doc["fetched"] = valuesToJson(fetched_);
    if (fetchedTime_) doc["fetchedTimeMs"] = toMs(*fetchedTime_);
    doc["fetchedFrom"] = fetchedFrom_;
    doc["active"] = valuesToJson(active_);
    doc["fetchTimeMs"] = toMs(info_.fetchTime);
    doc["throttledEndTimeMs"] = toMs(info_.throttledEndTime);
    doc["lastFetchStatus"] = statusName(info_.lastFetchStatus);
    doc["lastFetchFailureReason"] = reasonName(info_.lastFetchFailureReason);
    json recent = json::array();
    for (auto t : recentFetches_) recent.push_back(toMs(t));
    doc["recentFetchesMs"] = recent;
    auto dir = options_.storageFile.parent_path();
    if (!dir.empty()) engine::FileSystem::createDirectory(dir);
    engine::FileSystem::writeText(options_.storageFile, doc.dump(1));
}

// The first call makes a client with default options unless one was installed; after
// install(nullptr) the next call makes a new one.
std::shared_ptr<RemoteConfigClient> RemoteConfigClient::shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) g_shared = std::make_shared<RemoteConfigClient>();
    return g_shared;
}

// A replaced client lives on for as long as someone still holds a pointer from shared().
void RemoteConfigClient::install(std::shared_ptr<RemoteConfigClient> client) {
    std::shared_ptr<RemoteConfigClient> old;
    {
        std::lock_guard lock(g_sharedMutex);
        old = std::move(g_shared);
        g_shared = std::move(client);
    }
    // `old` ends here, outside the lock: its fetch continuations may call shared().
}

}  // namespace sdk::remote_config
