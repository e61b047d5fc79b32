#include "sdk/analytics/AnalyticsClient.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"
#include "engine/storage/FileSystem.h"

namespace sdk::analytics {
namespace {

std::string encodeParams(const std::vector<AnalyticsParameter>& params) {
    nlohmann::json arr = nlohmann::json::array();
    for (auto& p : params) {
        nlohmann::json o;
        o["name"] = p.name;
        if (auto* s = std::get_if<std::string>(&p.value))
            o["text"] = *s;
        else
            o["int"] = std::get<int64_t>(p.value);
        arr.push_back(o);
    }
    return arr.dump();
}

// Rows are read back from a file anything may have written to: a parameter that is not a name
// with a text or integer value is left out, never fatal.
std::vector<AnalyticsParameter> decodeParams(const std::string& text) {
    std::vector<AnalyticsParameter> out;
    std::optional<nlohmann::json> arr = engine::JsonReader::tryParse(text);
    if (!arr || !arr->is_array()) return out;
    for (auto& o : *arr) {
        if (!o.is_object()) continue;
        const engine::JsonObjectReader row(o);
        const std::string* name = row.textIf("name");
        if (!name) continue;
        AnalyticsParameter p;
        p.name = *name;
        if (row.has("int")) {
            const nlohmann::json* i = row.peek("int");
            if (!i->is_number_integer()) continue;
            p.value = i->get<int64_t>();
        } else if (row.has("text")) {
            const std::string* t = row.textIf("text");
            if (!t) continue;
            p.value = *t;
        } else {
            p.value = std::string();
        }
        out.push_back(std::move(p));
    }
    return out;
}

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time_utc_ms INTEGER NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " params TEXT NOT NULL)";

}  // namespace

AnalyticsClient::AnalyticsClient(const std::string& path, int64_t maxRecords)
    : path_(path), maxRecords_(std::max<int64_t>(1, maxRecords)) {
    if (path_ != ":memory:" && reopen()) return;
    openInMemory();
}

bool AnalyticsClient::reopen() {
    if (open()) return true;
    if (failedOpen_) return false;
    // Not a sound database (garbage, truncated, damaged): kept for a look, a new one started.
    setAside();
    return open();
}

void AnalyticsClient::openInMemory() {
    closeDb();
    sqlite3_open(":memory:", &db_);
    prepareSchema();
    persistent_ = false;
}

bool AnalyticsClient::open() {
    failedOpen_ = false;
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        engine::Log::error("Analytics: cannot open {}: {}", path_, db_ ? sqlite3_errmsg(db_) : "?");
        closeDb();
        failedOpen_ = true;
        return false;
    }
    // A second opener (a dump during a run, another instance) waits for the lock instead of
    // losing its report.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const int rc = prepareSchema();
    if (rc == SQLITE_OK && healthy()) {
        persistent_ = true;
        return true;
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_CANTOPEN ||
        rc == SQLITE_READONLY || rc == SQLITE_IOERR || rc == SQLITE_PERM) {
        // Locked or unwritable, not damaged: left alone.
        engine::Log::error("Analytics: cannot use {}: {}", path_, sqlite3_errstr(rc));
        closeDb();
        failedOpen_ = true;
        return false;
    }
    closeDb();  // damaged: the caller sets it aside
    return false;
}

int AnalyticsClient::prepareSchema() {
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        engine::Log::error("Analytics: cannot prepare the store {}: {}", path_, err ? err : "?");
        sqlite3_free(err);
    }
    return rc;
}

bool AnalyticsClient::healthy() {
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(st, 0);
        ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

void AnalyticsClient::closeDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void AnalyticsClient::setAside() {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = path_ + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string error;
        auto aside = engine::FileSystem::moveAside(file, &error);
        if (aside && !aside->empty())
            engine::Log::warn("Analytics: {} is damaged; kept as {}, starting a new store",
                              file.string(), aside->filename().string());
        else if (!aside)
            engine::Log::error("Analytics: {} is damaged and cannot be moved aside: {}",
                               file.string(), error);
    }
}

AnalyticsClient::~AnalyticsClient() {
    closeDb();
}

void AnalyticsClient::insert(const std::string& kind, const std::string& name,
                             const std::string& value,
                             const std::vector<AnalyticsParameter>& params) {
    std::lock_guard lock(mutex_);
    const std::string encoded = encodeParams(params);
    int rc = insertRow(kind, name, value, encoded);
    if ((rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) && persistent_) {
        // Damaged under a running app: kept aside, and the report goes to a new store.
        closeDb();
        if (!reopen()) openInMemory();
        rc = insertRow(kind, name, value, encoded);
    }
    if (rc != SQLITE_DONE)
        engine::Log::error("Analytics: report {} not stored: {}", name, sqlite3_errstr(rc));
    else
        trim();
}

void AnalyticsClient::trim() {
    sqlite3_stmt* st = nullptr;
    // Ids only grow, so everything below the newest maxRecords_ ids is older than they are.
    if (sqlite3_prepare_v2(db_, "DELETE FROM records WHERE id <= (SELECT MAX(id) FROM records) - ?",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_int64(st, 1, maxRecords_);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        engine::Log::error("Analytics: old reports not dropped: {}", sqlite3_errstr(rc));
}

int AnalyticsClient::insertRow(const std::string& kind, const std::string& name,
                               const std::string& value, const std::string& encodedParams) {
    sqlite3_stmt* st = nullptr;
    // Bound parameters only: names and values come from callers and never become SQL.
    int rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO records (time_utc_ms, kind, name, value, params) "
                                "VALUES (?, ?, ?, ?, ?)",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_int64(st, 1, nowMs());
    sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, encodedParams.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc;
}

void AnalyticsClient::logEvent(const std::string& name) {
    insert("event", name, "", {});
}

void AnalyticsClient::logEvent(const std::string& name,
                               const std::vector<AnalyticsParameter>& parameters) {
    insert("event", name, "", parameters);
}

void AnalyticsClient::setUserProperty(const std::string& name, const std::string& value) {
    insert("user_property", name, value, {});
}

std::vector<AnalyticsRecord> AnalyticsClient::records() const {
    std::lock_guard lock(mutex_);
    std::vector<AnalyticsRecord> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db_, "SELECT id, time_utc_ms, kind, name, value, params FROM records ORDER BY id", -1,
            &st, nullptr) != SQLITE_OK)
        return out;
    auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        AnalyticsRecord r;
        r.id = sqlite3_column_int64(st, 0);
        r.timeUtcMs = sqlite3_column_int64(st, 1);
        r.kind = text(2);
        r.name = text(3);
        r.value = text(4);
        r.parameters = decodeParams(text(5));
        out.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    return out;
}

namespace {
std::unique_ptr<AnalyticsClient>& sharedSlot() {
    static std::unique_ptr<AnalyticsClient> c;
    return c;
}
}  // namespace

AnalyticsClient& AnalyticsClient::shared() {
    auto& c = sharedSlot();
    if (!c) c = std::make_unique<AnalyticsClient>(":memory:");
    return *c;
}

void AnalyticsClient::install(std::unique_ptr<AnalyticsClient> client) {
    sharedSlot() = std::move(client);
}

}  // namespace sdk::analytics
