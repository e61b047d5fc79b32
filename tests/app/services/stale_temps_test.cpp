#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/core/ScreenShotStore.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct StaleDir {
    q14test::TempDir tmp{"stale-temps"};
    fs::path path = tmp.path();
    StaleDir() { fs::create_directories(path / "Highlight"); }
    void put(const std::string& name) const { std::ofstream(path / name) << "half"; }
    bool has(const std::string& name) const { return fs::exists(path / name); }
};

}  // namespace

// Each store removes, at start-up, the temporaries its own writes left when a run was killed,
// and nothing else.
TEST(StaleTemporaries, EachStoreRemovesItsOwnAtStartUp) {
    struct Leftover {
        const char* name;
        const char* removedBy;  // the store that owns it; null: nobody's, it stays
    };
    const Leftover leftovers[] = {
        {".prefs.json.tmp-a1B2c3", "preferences"},
        {".remote_config.json.tmp-Zz9yX8", "remote config"},
        {"Highlight/.Game0101-20240302_153005.png.tmp-q1w2e3", "album"},
        {"Highlight/.anything.tmp-r4t5y6", "album"},
        {"notes.tmp-abcdef", nullptr},                        // not hidden: no temporary of ours
        {".other.json.tmp-abcdef", nullptr},                  // in the data folder, but no store's
        {"Highlight/Game0102-20240302_153006.png", nullptr},  // a picture of today
    };
    const std::pair<const char*, std::function<void(const StaleDir&)>> stores[] = {
        {"preferences", [](const StaleDir& d) { engine::PrefsStore prefs(d.path / "prefs.json"); }},
        {"remote config",
         [](const StaleDir& d) {
             sdk::remote_config::RemoteConfigOptions o;
             o.storageFile = d.path / sdk::remote_config::RemoteConfigClient::kDefaultFileName;
             sdk::remote_config::RemoteConfigClient client(o);
         }},
        {"album",
         [](const StaleDir& d) {
             engine::WallClock wall(engine::WallClock::fromLocal({2024, 3, 2, 15, 30, 5, 0}),
                                    nullptr);
             Tamsel::Quillo14::ScreenShotStore(d.path / "Highlight", wall)
                 .deleteFilesOfEarlierDays();
         }},
    };
    for (const auto& [store, open] : stores) {
        SCOPED_TRACE(store);
        StaleDir d;
        for (const Leftover& l : leftovers) d.put(l.name);
        engine::WallClock wall(engine::WallClock::fromLocal({2024, 3, 2, 15, 30, 5, 0}), nullptr);
        fs::last_write_time(d.path / "Highlight/Game0102-20240302_153006.png",
                            std::chrono::file_clock::from_sys(wall.now()));
        open(d);
        for (const Leftover& l : leftovers) {
            bool owned = l.removedBy && std::string(l.removedBy) == store;
            EXPECT_EQ(d.has(l.name), !owned) << l.name;
        }
    }
}
