#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/art/Painter.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/GameStrategy.h"
#include "app/core/GameController.h"
#include "app/core/GameManager.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/ui/PicturesWhileShown.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/DeviceProfile.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/Image.h"
#include "tests/support/GameWorldTest.h"

namespace {

namespace fs = std::filesystem;
using Tamsel::Quillo14::GameCatalog;
using Tamsel::Quillo14::GameEntry;

std::string nameOf(const ::testing::TestParamInfo<const GameEntry*>& info) {
    return info.param->scene;
}

// Share of the picture's pixels that something was painted on.
double painted(const engine::Image& img) {
    size_t n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y).a > 0;
    return static_cast<double>(n) / (static_cast<double>(img.width()) * img.height());
}

TEST(GameCatalog, RowsAreDistinctAndFoundByTheirScene) {
    std::set<std::string> scenes, captures;
    for (const GameEntry& row : GameCatalog::games()) {
        EXPECT_TRUE(scenes.insert(row.scene).second) << row.scene;
        EXPECT_TRUE(captures.insert(row.capture).second) << row.capture;
        EXPECT_EQ(GameCatalog::find(row.scene), &row);
        ASSERT_TRUE(row.build && row.drawPicture && row.strategy) << row.scene;
    }
    EXPECT_EQ(GameCatalog::find("Game9999"), nullptr);
    EXPECT_EQ(GameCatalog::find("Title"), nullptr);
}

TEST(GameCatalog, EveryTileHasAPictureOfItsOwn) {
    std::vector<engine::Image> pictures;
    for (const GameEntry& row : GameCatalog::games()) {
        SCOPED_TRACE(row.scene);
        Tamsel::Quillo14::art::Painter p(160, 160);
        row.drawPicture(p, 0, 0, 160);
        engine::Image img = p.image(1);
        EXPECT_GT(painted(img), 0.3) << "the picture fills much of its square";
        for (const engine::Image& other : pictures)
            EXPECT_NE(std::memcmp(img.data(), other.data(), size_t{160} * 160 * 4), 0)
                << "each game has its own picture";
        pictures.push_back(std::move(img));
        EXPECT_TRUE(Tamsel::Quillo14::art::GameButton(row.scene));
    }
}

// Each row's scene builds beside the main scene: a controller on "GameController" whose album
// name is the row's, and a tutorial panel exactly when the row has a tutorial key.
class CatalogScene : public GameWorldTest, public ::testing::WithParamInterface<const GameEntry*> {
protected:
    void SetUp() override {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("catalog");
        engine::DataPaths::setDataDir(dataDir);
        engine::Random::seed(14);
        startWorld(profile);
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        step();
    }
    void TearDown() override { endWorld(dataDir); }
    fs::path dataDir;
};

TEST_P(CatalogScene, BuildsWithItsControllerAndTutorial) {
    const GameEntry& row = *GetParam();
    world->loadScene(row.scene);
    step(3);
    engine::Scene* scene = world->sceneByName(row.scene);
    ASSERT_NE(scene, nullptr);
    engine::GameObject* root = nullptr;
    for (auto* obj : scene->rootObjects())
        if (obj->name() == "GameController") root = obj;
    ASSERT_NE(root, nullptr);
    auto* controller = root->getComponent<Tamsel::Quillo14::GameController>();
    ASSERT_NE(controller, nullptr);
    const std::string capture = controller->GetCaptureName();
    // The sticker game names its captures after the picture, once one is chosen.
    if (!capture.empty()) {
        EXPECT_EQ(capture.rfind(row.capture, 0), 0u) << capture;
    }
    EXPECT_EQ(root->find("Canvas/CanvasTutorial") != nullptr, row.tutorialKey != nullptr);
    auto [ja1, ja2] = row.tutorialJapanese;
    auto [en1, en2] = row.tutorialEnglish;
    EXPECT_TRUE(*ja1 && *ja2 && *en1 && *en2) << "two lines in each language";

    // A picture left for later is painted by the layer that shows it: a stand-in nobody owns
    // would show as a blank box (the tutorial card once did).
    std::vector<engine::ui::Image*> images;
    root->getComponentsInChildren(images, true);
    for (engine::ui::Image* img : images) {
        if (!Tamsel::Quillo14::art::DeferredPictures::isStandIn(img->sprite())) continue;
        bool owned = false;
        for (const engine::GameObject* g = &img->gameObject(); g && !owned; g = g->parent())
            owned = g->getComponent<Tamsel::Quillo14::PicturesWhileShown>() != nullptr;
        EXPECT_TRUE(owned) << img->gameObject().path() << " keeps a stand-in no layer paints";
    }
    if (engine::GameObject* card = root->find("Canvas/CanvasTutorial")) {
        std::vector<engine::ui::Image*> cardImages;
        card->getComponentsInChildren(cardImages, true);
        for (engine::ui::Image* img : cardImages)
            EXPECT_FALSE(Tamsel::Quillo14::art::DeferredPictures::isStandIn(img->sprite()))
                << img->gameObject().path() << ": the card due today is painted";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogScene, ::testing::ValuesIn([] {
                             std::vector<const GameEntry*> rows;
                             for (const GameEntry& row : GameCatalog::games()) rows.push_back(&row);
                             return rows;
                         }()),
                         nameOf);

// Each row's strategy plays its game to the end in a whole run of the app, as --autoplay does,
// through pointer events: the run ends cleanly and the album holds the game's picture.
class CatalogStrategy : public ::testing::TestWithParam<const GameEntry*> {};

TEST_P(CatalogStrategy, FinishesItsGame) {
    const GameEntry& row = *GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("q14-catalog-" + std::to_string(::getpid()) + "-" + row.scene);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    engine::RuntimeOptions o;
    o.headless = o.fast = true;
    o.device = *engine::DeviceProfile::preset("phone-16x9");
    o.device.systemLanguage = "English";
    o.dataDir = (dir / "data").string();
    int rc = -1;
    {
        engine::Runtime runtime(o);
        Tamsel::Quillo14::RegisterScenes(runtime.world());
        auto bot =
            std::make_unique<Tamsel::Quillo14::AutoplayBot>(std::vector<std::string>{row.scene});
        bot->addStrategy(row.strategy());
        runtime.setDriver(std::move(bot));
        rc = runtime.run(Tamsel::Quillo14::kMainSceneName);
    }
    EXPECT_EQ(rc, 0);
    int pictures = 0;
    if (fs::is_directory(dir / "data" / "Highlight"))
        for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
            pictures += f.path().filename().string().starts_with(row.capture);
    // Every strategy finishes a round and plays once more before it ends the game: the album
    // holds both (ending a game nobody touched would leave it empty).
    EXPECT_GE(pictures, 2) << "the finished plays are in the album";
    engine::DataPaths::setDataDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogStrategy, ::testing::ValuesIn([] {
                             std::vector<const GameEntry*> rows;
                             for (const GameEntry& row : GameCatalog::games()) rows.push_back(&row);
                             return rows;
                         }()),
                         nameOf);

}  // namespace
