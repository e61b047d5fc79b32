// One preference write as the app does it: setInt followed by save(), on a store of about
// twenty keys in a temp folder. Besides Benchmark's own aggregates over repetitions, each
// repetition reports the median and p99 of the single save latencies it saw.
// Q14_BENCH_DIR picks the folder (the disk matters: every save flushes to it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// An unset or empty Q14_BENCH_DIR falls back to the system temp folder. A folder named there must
// already exist, because mkdtemp creates only the last part of the path.
fs::path makeScratch() {
    const char* base = std::getenv("Q14_BENCH_DIR");
    std::string tmpl =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "q14-bench-prefs-XXXXXX";
    // mkdtemp replaces the six trailing X characters in place, so the string must be writable and
    // holds the real folder name afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    return tmpl;
}

// Twelve ints, one float and seven strings make twenty keys. The key written in the timed loop is
// among them, so each timed save overwrites an entry and the store keeps its size.
void fill(engine::PrefsStore& store) {
    const char* ints[] = {"prefKeyMusicOn",
                          "prefKeySEOn",
                          "prefKeyGlowthLevel",
                          "HOWMANYGAMES",
                          "NEVERDISPREVIEWREQUESTDIALOG",
                          "HOWMANYREVIEWREQUESTLATER",
                          "prefKeyHowManyCallInterstitial",
                          "prefKeySendLogInterval",
                          "Game0201TargetPointIndex",
                          "Game0202TargetPointIndex",
                          "Game0401ColorIndex",
                          "prefKeyPlayTimeSeconds"};
    for (const char* k : ints) store.setInt(k, 3);
    store.setFloat("prefKeyGlowthTodayTotalPlayTime", 512.25f);
    const char* strings[] = {"prefKeyTutorialGame0101",
                             "prefKeyTutorialGame0102",
                             "prefKeyTutorialGame0401",
                             "prefKeyGlowthDate",
                             "LASTCALLREVIEWDATE",
                             "prefKeyFirstBootDateTimeUTCStr",
                             "counterText"};
    for (const char* k : strings) store.setString(k, "2024-03-02");
}

// Picks the nearest sample without interpolating. The vector is taken by value, so the caller's
// order survives the sort. With four samples and p = 0.5 the index is 0.5 * 3 + 0.5 = 2, the third
// smallest.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto idx = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(idx, v.size() - 1)];
}

void BM_SetIntAndSave(benchmark::State& state) {
    engine::Log::setEnabled(false);
    const fs::path dir = makeScratch();
    engine::PrefsStore store(dir / "prefs.json");
    fill(store);
    // An error reported before the loop makes it run no iterations, so micros stays empty and both
    // percentiles come out as 0.
    if (!store.save()) state.SkipWithError("first save failed");
    std::vector<double> micros;
    // Reserved up front so that storing samples does not keep reallocating between saves.
    micros.reserve(100000);
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The counter gives every write a value different from the stored one: 3 from fill, then
        // 1, 2, 3 and so on.
        store.setInt("prefKeyPlayTimeSeconds", ++n);
        bool ok = store.save();
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("save failed");
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["keys"] = static_cast<double>(store.keys().size());
    // The error_code overload keeps a failed cleanup from throwing out of the benchmark.
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntAndSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
