#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/core/BuildConfig.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/RemoteConfigDevServer.h"

namespace {

namespace fs = std::filesystem;
namespace rc = sdk::remote_config;
using namespace std::chrono_literals;

// `levels` objects, each the only member "a" of the one around it: 6 bytes a level.
std::string nestedObjects(int levels) {
    std::string s;
    s.reserve(static_cast<size_t>(levels) * 6);
    for (int i = 0; i < levels; ++i) s += R"({"a":)";
    s += "0";
    s.append(static_cast<size_t>(levels), '}');
    return s;
}
std::string nestedArrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

struct Dir {
    q14test::TempDir dir{"deep-json"};
    fs::path path = dir.path();
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    // Files beside `name` whose names say they were set aside.
    int setAside(const std::string& name) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().rfind(name + ".broken-", 0) == 0) ++n;
        return n;
    }
};

struct Reader {
    const char* what;
    // Reads `text` as that reader's input; true when it was accepted.
    std::function<bool(const Dir&, const std::string&)> accepts;
    // Whether shallow nesting in that place is valid for the reader (a preferences entry or a
    // build setting has a fixed shape, so there it is refused for the shape, not the depth).
    bool shallowFits = true;
};

}  // namespace

// Deep nesting is refused by every reader of outside JSON before a recursive walk can overflow
// the stack; a stored file so nested is set aside. 70,000 levels is about 420 KB: under the
// remote document's 1 MB cap.
TEST(DeepJson, EveryReaderRefusesRunawayNestingAndSetsAStoreAside) {
    engine::Log::setStderr(false);
    const Reader readers[] = {
        {"remote document",
         [](const Dir& d, const std::string& text) {
             tools::RemoteConfigDevServer server;
             EXPECT_TRUE(server.start());
             server.setDocumentText(R"({"Banner_on": )" + text + "}");
             rc::RemoteConfigOptions o;
             o.address = server.address();
             o.storageFile = d.path / "remote_config.json";
             rc::RemoteConfigClient client(o);
             auto t = client.fetchAsync(0ms);
             EXPECT_TRUE(t.wait(10s));
             bool ok = t.isCompletedSuccessfully();
             server.stop();
             fs::remove(o.storageFile);
             return ok;
         }},
        {"stored remote config",
         [](const Dir& d, const std::string& text) {
             d.write("remote_config.json", R"({"version": 1, "fetched": {"x": )" + text + "}}");
             rc::RemoteConfigOptions o;
             o.storageFile = d.path / "remote_config.json";
             { rc::RemoteConfigClient client(o); }
             bool kept = fs::exists(o.storageFile);
             EXPECT_EQ(d.setAside("remote_config.json"), kept ? 0 : 1);
             fs::remove(o.storageFile);
             return kept;
         }},
        {"preferences store",
         [](const Dir& d, const std::string& text) {
             d.write("prefs.json",
                     R"({"version": 1, "values": {"k": {"string": "v"}, "x": )" + text + "}}");
             engine::PrefsStore prefs(d.path / "prefs.json");
             bool kept = fs::exists(d.path / "prefs.json");
             EXPECT_EQ(d.setAside("prefs.json"), kept ? 0 : 1);
             fs::remove(d.path / "prefs.json");
             return kept;
         },
         false},
        {"build settings",
         [](const Dir&, const std::string& text) {
             return Tamsel::Quillo14::BuildConfig::parse(R"({"ads": {"x": )" + text + "}}")
                 .has_value();
         },
         false},
        {"records (the announcement)",
         [](const Dir&, const std::string& text) {
             return engine::JsonReader::tryParse(text).has_value();
         }},
    };
    struct Input {
        const char* what;
        std::string text;
        bool deep;
    };
    const Input inputs[] = {
        {"70,000 nested objects", nestedObjects(70'000), true},
        {"70,000 nested arrays", nestedArrays(70'000), true},
        {"513 levels", nestedArrays(513), true},
        {"8 levels", nestedArrays(8), false},
    };
    for (const Reader& r : readers) {
        for (const Input& in : inputs) {
            SCOPED_TRACE(std::string(r.what) + ", " + in.what);
            Dir d;
            bool accepted = r.accepts(d, in.text);
            EXPECT_EQ(accepted, !in.deep && r.shallowFits);
        }
    }
}
