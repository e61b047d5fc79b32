#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "tests/support/TempDir.h"

using namespace sdk::analytics;
namespace fs = std::filesystem;

namespace {

struct StoreDir {
    q14test::TempDir dir{"analytics-store"};
    fs::path path = dir.path();
    fs::path db() const { return path / "analytics.db"; }
    int keptAside() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path))
            n += e.path().filename().string().rfind("analytics.db.broken-", 0) == 0;
        return n;
    }
};

// A store with a few reports, closed cleanly (its log folded into the file).
void writeSoundStore(const fs::path& db, int reports) {
    // The client is closed when this function returns, so callers can cut or overwrite the file
    // straight away. With 200 reports the values alone take 40,000 bytes.
    AnalyticsClient c(db.string());
    for (int i = 0; i < reports; ++i)
        c.setUserProperty("p" + std::to_string(i), std::string(200, 'x'));
}

// Goes around AnalyticsClient, so a test can store rows the client itself would not write. It
// returns void because the ASSERT macros need that; a failed open ends this helper only, not the
// calling test.
void rawExec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

}  // namespace

// A damaged database is kept aside and a new one started, so later reports are stored again.
TEST(AnalyticsStore, ADamagedDatabaseIsKeptAsideAndANewOneStarted) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool setAside;
    };
    const Case cases[] = {
        {"4 KB of garbage",
         [](const fs::path& db) {
             // The fixed seed gives the same garbage on each run, so a failure can be repeated.
             std::mt19937 rng(14);
             std::ofstream f(db, std::ios::binary);
             for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(rng()));
         },
         true},
        {"text", [](const fs::path& db) { std::ofstream(db) << "not a database\n"; }, true},
        {"cut inside the header",
         [](const fs::path& db) {
             writeSoundStore(db, 50);
             // An SQLite header is 100 bytes long, so 60 bytes leave it incomplete.
             fs::resize_file(db, 60);
         },
         true},
        {"cut to half",
         [](const fs::path& db) {
             writeSoundStore(db, 200);
             fs::resize_file(db, fs::file_size(db) / 2);
         },
         true},
        {"a page header overwritten",
         [](const fs::path& db) {
             writeSoundStore(db, 200);
             std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites bytes 4096 to 7095 and leaves the start of the file whole. The header
             // still reads as a database, so the damage shows only when the content is checked.
             f.seekp(4096);
             for (int i = 0; i < 3000; ++i) f.put('\x7f');
         },
         true},
        {"empty file (an empty database)", [](const fs::path& db) { std::ofstream{db}; }, false},
        {"sound", [](const fs::path& db) { writeSoundStore(db, 3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case and destroyed after the clients declared below it, so the
        // folder goes only once the database is closed.
        StoreDir dir;
        c.damage(dir.db());
        size_t before = 0;
        {
            AnalyticsClient client(dir.db().string());
            EXPECT_TRUE(client.persistent());
            // What the client can read just after opening: 3 for the sound store, 0 for the empty
            // file and 0 wherever the old file was set aside.
            before = client.records().size();
            client.logEvent("end_game", {{"score", int64_t{3}}});
        }
        EXPECT_EQ(dir.keptAside(), c.setAside ? 1 : 0);
        if (c.setAside) {
            EXPECT_EQ(before, 0u);
        }
        AnalyticsClient again(dir.db().string());
        auto rows = again.records();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().name, "end_game") << "the report after the damage is kept";
        // Exactly one more than before, so the sound store ends with 4 rows and the others with 1.
        // Nothing is lost or stored twice.
        EXPECT_EQ(rows.size(), before + 1);
    }
}

// Rows that some other writer left with parameters of the wrong shape are read, their bad
// parameters left out; nothing throws.
TEST(AnalyticsStore, RowsWithBadParametersAreReadWithoutThem) {
    StoreDir dir;
    { AnalyticsClient(dir.db().string()); }
    // Well-formed JSON of 140,000 characters, nested deeply enough to exhaust the stack of a
    // parser that recurses without a limit.
    const std::string deep = std::string(70'000, '[') + std::string(70'000, ']');
    const std::pair<const char*, std::string> params[] = {
        {"wrong name type", R"([{"name": 5, "int": 1}])"},
        {"wrong int type", R"([{"name": "score", "int": "three"}])"},
        {"wrong text type", R"([{"name": "att_status", "text": [1]}])"},
        {"float for int", R"([{"name": "score", "int": 2.5}])"},
        {"not an array", R"({"name": "score", "int": 1})"},
        {"not JSON", "score=1"},
        {"70,000 levels", deep},
        {"one good among bad", R"([7, {"name": "playtime", "int": 40}, {"int": 1}])"},
    };
    std::string sql;
    for (auto& [what, text] : params) {
        std::string quoted;
        // Doubles each single quote, as an SQL literal needs: it's becomes it''s.
        for (char ch : text) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        // The description of the case becomes the row's name, so a failed check below says which
        // case it was. The rows share one time, so only the order of insertion tells them apart.
        sql +=
            "INSERT INTO records (time_utc_ms, kind, name, value, params) VALUES (1, 'event', '" +
            std::string(what) + "', '', '" + quoted + "');";
    }
    // The short-lived client above has already created the records table, without which these
    // inserts would fail.
    rawExec(dir.db(), sql);
    AnalyticsClient client(dir.db().string());
    auto rows = client.records();
    ASSERT_EQ(rows.size(), std::size(params));
    // Stops before the last row, the only one with a usable parameter, which is checked on its own
    // below.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_TRUE(rows[i].parameters.empty()) << rows[i].name;
    ASSERT_EQ(rows.back().parameters.size(), 1u);
    EXPECT_EQ(rows.back().parameters[0].name, "playtime");
    EXPECT_EQ(std::get<int64_t>(rows.back().parameters[0].value), 40);
}

// A second opener waits for the first one's write instead of losing its report.
TEST(AnalyticsStore, ASecondWriterWaitsForTheLock) {
    StoreDir dir;
    // Opened before the lock is taken, so it is the write and not the opening that has to wait.
    AnalyticsClient client(dir.db().string());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> release{false};
    std::thread holder([&] {
        while (!release) std::this_thread::yield();
        // Holds the lock a little longer than the report takes to start waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The main thread leaves this connection alone until join, so the two threads do not use
        // it at the same time.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Set just before the write, so the 150 ms of holding overlap with it. The report is kept only
    // if the client waits at least that long for the lock.
    release = true;
    client.setUserProperty("app_version", "1.0.0");
    holder.join();
    sqlite3_close(other);
    auto rows = client.records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, "1.0.0");
}

// The store keeps a window of the newest reports, trimmed as it writes: runs after runs never
// grow it past its size, also across reopenings.
TEST(AnalyticsStore, TheStoreKeepsTheNewestReportsUpToItsSize) {
    {
        // The shipped size, in memory.
        AnalyticsClient c(":memory:");
        for (int64_t i = 0; i < AnalyticsClient::kMaxRecords + 3; ++i)
            c.logEvent("e" + std::to_string(i));
        auto rows = c.records();
        ASSERT_EQ(static_cast<int64_t>(rows.size()), AnalyticsClient::kMaxRecords);
        EXPECT_EQ(rows.front().name, "e3");
        EXPECT_EQ(rows.back().name, "e" + std::to_string(AnalyticsClient::kMaxRecords + 2));
    }
    StoreDir dir;
    for (int run = 0; run < 4; ++run) {
        AnalyticsClient c(dir.db().string(), 10);
        for (int i = 0; i < 6; ++i)
            c.setUserProperty("run" + std::to_string(run), std::to_string(i));
    }
    AnalyticsClient c(dir.db().string(), 10);
    auto rows = c.records();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().name, "run2");
    EXPECT_EQ(rows.front().value, "2");
    EXPECT_EQ(rows.back().name, "run3");
    EXPECT_EQ(rows.back().value, "5");
}
