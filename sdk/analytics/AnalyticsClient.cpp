#include "sdk/analytics/AnalyticsClient.h"

#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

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

std::vector<AnalyticsParameter> decodeParams(const std::string& text) {
    std::vector<AnalyticsParameter> out;
    auto arr = nlohmann::json::parse(text, nullptr, false);
    if (!arr.is_array()) return out;
    for (auto& o : arr) {
        if (!o.is_object() || !o.contains("name")) continue;
        AnalyticsParameter p;
        p.name = o["name"].get<std::string>();
        if (o.contains("int"))
            p.value = o["int"].get<int64_t>();
        else
            p.value = o.value("text", std::string());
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

AnalyticsClient::AnalyticsClient(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        engine::Log::error("Analytics: cannot open {}: {}", path, db_ ? sqlite3_errmsg(db_) : "?");
        sqlite3_close(db_);
        db_ = nullptr;
    } else {
        persistent_ = path != ":memory:";
    }
    if (!db_) {
        sqlite3_open(":memory:", &db_);
        persistent_ = false;
    }
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        engine::Log::error("Analytics: cannot prepare the store: {}", err ? err : "?");
        sqlite3_free(err);
    }
}

AnalyticsClient::~AnalyticsClient() { sqlite3_close(db_); }

void AnalyticsClient::insert(const std::string& kind, const std::string& name,
                             const std::string& value,
                             const std::vector<AnalyticsParameter>& params) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* st = nullptr;
    // Bound parameters only: names and values come from callers and never become SQL.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO records (time_utc_ms, kind, name, value, params) "
                           "VALUES (?, ?, ?, ?, ?)",
                           -1, &st, nullptr) != SQLITE_OK) {
        engine::Log::error("Analytics: {}", sqlite3_errmsg(db_));
        return;
    }
    std::string encoded = encodeParams(params);
    sqlite3_bind_int64(st, 1, nowMs());
    sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, encoded.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) engine::Log::error("Analytics: {}", sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void AnalyticsClient::logEvent(const std::string& name) { insert("event", name, "", {}); }

void AnalyticsClient::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    insert("event", name, "", parameters);
}

void AnalyticsClient::setUserProperty(const std::string& name, const std::string& value) {
    insert("user_property", name, value, {});
}

std::vector<AnalyticsRecord> AnalyticsClient::records() const {
    std::lock_guard lock(mutex_);
    std::vector<AnalyticsRecord> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, time_utc_ms, kind, name, value, params FROM records ORDER BY id",
                           -1, &st, nullptr) != SQLITE_OK)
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

void AnalyticsClient::install(std::unique_ptr<AnalyticsClient> client) { sharedSlot() = std::move(client); }

}  // namespace sdk::analytics
