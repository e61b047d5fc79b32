#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"

struct sqlite3;

namespace sdk::analytics {

// One stored report: an event or a user property.
struct AnalyticsRecord {
    int64_t id = 0;
    int64_t timeUtcMs = 0;
    std::string kind;  // "event" or "user_property"
    std::string name;
    std::string value;  // user property value; empty for events
    std::vector<AnalyticsParameter> parameters;
};

// Our stand-in for the analytics service SDK: every report is written durably to a SQLite
// database in the data folder (each insert is one transaction, so a crash mid-write leaves the
// database as it was before that report). Upload to a collector is not part of this client, so
// the store keeps a window: the newest kMaxRecords reports; each insert drops what falls out.
class AnalyticsClient {
public:
    // A second opener waits this long for the other's write to end.
    static constexpr int kBusyTimeoutMs = 5000;
    // Reports kept (a few hundred kilobytes): the newest ones, some hundreds of runs' worth.
    static constexpr int64_t kMaxRecords = 5000;

    // Opens (creating if needed) the database at `path`. A file that is not a sound database
    // (garbage, truncated, damaged) is kept aside as "<name>.broken-<UTC stamp>" with a log
    // line and a new one is started; an unusable path leaves the client working in memory
    // only, with a log line.
    explicit AnalyticsClient(const std::string& path, int64_t maxRecords = kMaxRecords);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void setUserProperty(const std::string& name, const std::string& value);

    std::vector<AnalyticsRecord> records() const;
    bool persistent() const { return persistent_; }

    // The process-wide client; an in-memory one until the runtime installs a stored one.
    static AnalyticsClient& shared();
    static void install(std::unique_ptr<AnalyticsClient> client);

private:
    void insert(const std::string& kind, const std::string& name, const std::string& value,
                const std::vector<AnalyticsParameter>& params);
    // The sqlite result of one insert (SQLITE_DONE when stored).
    int insertRow(const std::string& kind, const std::string& name, const std::string& value,
                  const std::string& encodedParams);
    // Opens path_; false, with db_ closed, when it is not usable (failedOpen_ says whether it
    // could not be opened at all rather than being damaged).
    bool open();
    // open(), and once more after setting a damaged file aside.
    bool reopen();
    void openInMemory();
    int prepareSchema();
    bool healthy();
    void closeDb();
    void setAside();

    // Drops the reports older than the newest maxRecords_.
    void trim();

    std::string path_;
    int64_t maxRecords_ = kMaxRecords;
    bool failedOpen_ = false;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace sdk::analytics
