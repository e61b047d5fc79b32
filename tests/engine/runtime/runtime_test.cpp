#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/image/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScenarioPlayer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A main scene with a world camera, a UI camera and one red button in the middle of the screen.
void buildMain(Scene& s, int* clicks) {
    // The click counter is captured as a pointer, so it must outlive the scene; both tests declare
    // it before their Runtime.
    GameObject* cam = s.createRoot("Main Camera");
    cam->addComponent<Camera>()->setBackgroundColor(Color::rgb(0, 0, 255));
    GameObject* uiCam = s.createRoot("UI Camera");
    auto* uc = uiCam->addComponent<Camera>();
    // The UI camera selects no world layer and clears nothing, so the blue drawn by the main
    // camera stays visible around and through the button.
    uc->setCullingMask(0);
    uc->setClearFlags(CameraClearFlags::Nothing);
    uc->setDepth(1);
    GameObject* canvas = s.createRoot("Canvas");
    canvas->addComponent<ui::Canvas>()->setWorldCamera(uc);
    canvas->addComponent<ui::CanvasScaler>();
    canvas->addComponent<ui::GraphicRaycaster>();
    // The group's alpha applies to the child button, although the button's own colour is opaque
    // red. The scene dump is expected to show this 0.5 on the button.
    canvas->addComponent<ui::CanvasGroup>()->setAlpha(0.5f);
    GameObject* button = canvas->createChild("Button");
    auto& rt = ui::RectTransform::of(*button);
    rt.setSizeDelta({300, 200});
    button->addComponent<ui::Image>()->setColor(Color::rgb(255, 0, 0));
    button->addComponent<ui::Button>()->onClick.add([clicks] { ++*clicks; });
}

struct TempDir {
    q14test::TempDir dir{"runtime"};
    fs::path path = dir.path();
};

}  // namespace

TEST(Runtime, ScenarioTapsByPathCapturesTheScreenAndDumps) {
    TempDir tmp;
    RuntimeOptions o;
    o.headless = o.fast = true;
    o.device = *DeviceProfile::preset("phone-16x9");
    o.dataDir = (tmp.path / "data").string();
    int clicks = 0;
    Runtime rt(o);
    rt.world().registerScene("Main", [&](Scene& s) { buildMain(s, &clicks); });
    PrefsStore::shared().setInt("prefKeyMusicOn", 0);
    std::string shot = (tmp.path / "shot.png").string(), scene = (tmp.path / "scene.json").string(),
                prefs = (tmp.path / "prefs.json").string();
    auto parsed =
        Scenario::parse("wait 0.1\ntap-object Main/Canvas/Button\ntap 10 10\nscreen " + shot +
                        "\ndump-scene " + scene + "\ndump-prefs " + prefs + "\nquit\n");
    rt.setDriver(std::make_unique<ScenarioPlayer>(std::get<Scenario>(std::move(parsed)), "t"));
    EXPECT_EQ(rt.run("Main"), 0);
    EXPECT_EQ(clicks, 1);  // the tap beside the button reached nothing

    auto img = PngCodec::decodeFile(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 1080);
    EXPECT_EQ(img->height(), 1920);
    auto centre = img->pixel(540, 960), corner = img->pixel(10, 10);
    EXPECT_GT(centre.r, 100);  // half-transparent red over blue
    EXPECT_GT(centre.b, 100);
    EXPECT_LT(corner.r, 10);
    EXPECT_GT(corner.b, 240);

    std::ifstream sf(scene);
    auto sj = nlohmann::json::parse(sf);
    bool sawButton = false;
    for (auto& o : sj["scenes"][0]["objects"])
        if (o["path"] == "Canvas/Button") {
            sawButton = true;
            EXPECT_NEAR(o["alpha"].get<double>(), 0.5, 1e-6);
        }
    EXPECT_TRUE(sawButton);
    std::ifstream pf(prefs);
    EXPECT_EQ(nlohmann::json::parse(pf)["prefKeyMusicOn"], 0);
}

TEST(Runtime, AMissingObjectStopsTheRunWithStatusTwo) {
    TempDir tmp;
    RuntimeOptions o;
    o.headless = o.fast = true;
    o.dataDir = (tmp.path / "data").string();
    int clicks = 0;
    Runtime rt(o);
    rt.world().registerScene("Main", [&](Scene& s) { buildMain(s, &clicks); });
    // The quit after the bad line would end the run with status 0, so the 2 shows that the script
    // stopped at the missing object.
    auto parsed = Scenario::parse("tap-object Main/Canvas/Nothing\nquit\n");
    rt.setDriver(std::make_unique<ScenarioPlayer>(std::get<Scenario>(std::move(parsed)), "t"));
    EXPECT_EQ(rt.run("Main"), 2);
}

// A wait on a condition: goes on as soon as the object is there, and stops the run with status 1
// once its bound has passed without it.
TEST(Runtime, WaitForGoesOnOnceTheObjectIsThereAndFailsAfterItsBound) {
    struct Case {
        const char* path;
        int status;
    } cases[] = {{"Main/Canvas/Button", 0}, {"Main/Canvas/Nothing", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TempDir tmp;
        RuntimeOptions o;
        o.headless = o.fast = true;
        o.dataDir = (tmp.path / "data").string();
        int clicks = 0;
        Runtime rt(o);
        rt.world().registerScene("Main", [&](Scene& s) { buildMain(s, &clicks); });
        auto parsed = Scenario::parse(std::string("wait-for ") + c.path + " 2\nquit\n");
        rt.setDriver(std::make_unique<ScenarioPlayer>(std::get<Scenario>(std::move(parsed)), "t"));
        EXPECT_EQ(rt.run("Main"), c.status);
        const double ran = rt.world().time().realtimeSinceStartup;
        if (c.status == 0)
            EXPECT_LT(ran, 1.0);
        else
            EXPECT_GE(ran, 2.0 - 1e-3);
    }
}
