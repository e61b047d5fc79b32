#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "tests/support/AppProcess.h"
#include "tests/support/ImageDiff.h"
#include "tests/support/SceneDump.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    // A missing or malformed file makes parse throw, which gtest reports as a failure of the
    // running test.
    return nlohmann::json::parse(in);
}

// The stored preferences as the app keeps them, with one value of each key replaced or added.
void storePrefs(const fs::path& dataDir, const nlohmann::json& values) {
    fs::create_directories(dataDir);
    nlohmann::json prefs{{"values", nlohmann::json::object()}, {"version", 1}};
    if (fs::exists(dataDir / "prefs.json")) prefs = readJson(dataDir / "prefs.json");
    // The whole entry under a key is replaced, type tag included, so callers pass values such as
    // {"int": 1}. Keys not named here keep what the file held.
    for (auto& [key, value] : values.items()) prefs["values"][key] = value;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // app is launched.
    std::ofstream(dataDir / "prefs.json") << prefs.dump();
}

using q14test::difference;
using q14test::objectAt;

struct AppRun {
    explicit AppRun(const std::string& name) : tmp("e2e-" + name, true), dir(tmp.path()) {}
    fs::path data() const { return dir / "data"; }
    int app(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--fast", "--data-dir", data().string()});
        return e2e::runApp(args, dir, dir / "stderr.txt");
    }
    q14test::TempDir tmp;
    fs::path dir;
};

TEST(GrowthEndToEnd, AMinuteOfPlayGrowsTheHedgehogWithItsAnimationAndTheNextDayStartsAfresh) {
    AppRun run("glowth");
    // Starting from 1, the 3 expected in the day 1 snapshot means the script added two.
    storePrefs(run.data(), {{"HOWMANYGAMES", {{"int", 1}}}});
    ASSERT_EQ(run.app({"--device", "phone-16x9", "--script",
                       std::string(Q14_E2E_DIR) + "/glowth.scenario"}),
              0)
        << "see " << (run.dir / "stderr.txt");

    const auto scene = readJson(run.dir / "growth.json");
    const auto* layer = objectAt(scene, "TitleController/Canvas/CanvasGlowth");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ((*layer)["alpha"], 1.0);
    const auto* level1 = objectAt(scene, "TitleController/Canvas/CanvasGlowth/GlowthAnimation1");
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ((*level1)["active"], true);
    const auto* level2 = objectAt(scene, "TitleController/Canvas/CanvasGlowth/GlowthAnimation2");
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ((*level2)["active"], false);

    const auto day1 = readJson(run.dir / "prefs_day1.json");
    EXPECT_EQ(day1["prefKeyGlowthLevel"], 1);
    EXPECT_GE(day1["prefKeyGlowthTodayTotalPlayTime"].get<double>(), 60);
    EXPECT_LT(day1["prefKeyGlowthTodayTotalPlayTime"].get<double>(), 70);
    EXPECT_EQ(day1["HOWMANYGAMES"], 3) << "the visit after the growth counts once it closed";
    EXPECT_EQ(day1["LASTCALLREVIEWDATE"].get<std::string>().size(), 14u);
    const auto day2 = readJson(run.dir / "prefs_day2.json");
    EXPECT_EQ(day2["prefKeyGlowthLevel"], 0);
    EXPECT_EQ(day2["prefKeyGlowthTodayTotalPlayTime"], 0.0);
    EXPECT_NE(day2["prefKeyGlowthDate"], day1["prefKeyGlowthDate"]);
    EXPECT_EQ(day2["HOWMANYREVIEWREQUESTLATER"], 1);

    auto load = [&](const char* name) {
        auto img = engine::PngCodec::decodeFile(run.dir / name);
        EXPECT_TRUE(img) << name;
        // An empty image lets the remaining comparisons run after the failure is recorded.
        return img ? *img : engine::Image();
    };
    const engine::Image stage0 = load("select_stage0.png");
    EXPECT_GT(difference(stage0, load("growth_window.png")), 10) << "the layer is up";
    // The limit is low because the mean covers the whole screen: a change of 30 per channel on one
    // percent of it gives just 0.3.
    EXPECT_GT(difference(load("growth_window.png"), load("growth_swap.png")), 0.3)
        << "the grown figure and its stars";
    EXPECT_LT(difference(stage0, load("select_day2.png")), 0.5) << "stage 0 again";
}

}  // namespace
