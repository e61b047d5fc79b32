// Every game's play-again (the sticker game's way back to its pictures) keeps the board in the
// album only while a play is under way: a board nobody touched is not saved.
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/GameController.h"
#include "app/core/GameManager.h"
#include "app/core/ScreenShotWriter.h"
#include "app/games/Game0101.h"
#include "app/games/Game0102.h"
#include "app/games/Game02.h"
#include "app/games/Game0301.h"
#include "app/games/Game0401.h"
#include "engine/core/Random.h"
#include "tests/support/GameWorldTest.h"

namespace {

using namespace Tamsel::Quillo14;

struct Case {
    const char* scene;
    const char* captureName;
    // Shows a board the child can play on (the sticker game: a picture chosen).
    std::function<void(GameController&)> open;
    // The play-again control.
    std::function<void(GameController&)> again;
};

template <class Game>
std::function<void(GameController&)> againOf() {
    return [](GameController& g) { dynamic_cast<Game&>(g).ActionAgain(); };
}
void nothing(GameController&) {}

class PlayAgainAlbum : public GameWorldTest {
protected:
    void open(const Case& c) {
        const engine::DeviceProfile profile = prepareDevice();
        dataDir = freshFolder("play-again");
        engine::DataPaths::setDataDir(dataDir);
        GameManager::testMode = true;
        engine::Random::seed(20240707);
        startWorld(profile);
        world->loadScene(kMainSceneName);
        ASSERT_NE(GameManager::Instance(), nullptr);
        for (const char* key :
             {GameManager::prefKeyTutorialGame0101, GameManager::prefKeyTutorialGame0102,
              GameManager::prefKeyTutorialGame0401})
            engine::PrefsStore::shared().setString(key, GameManager::Instance()->GetTodayStr());
        world->loadScene(c.scene);
        step();
        game = world->findObjectOfType<GameController>();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->gameObject().scene()->name(), c.scene);
        advance(2);  // the first board is in place
        c.open(*game);
        advance(1);
    }
    void TearDown() override {
        if (world) endWorld(dataDir);
    }
    int albumPictures(const std::string& captureName) const {
        ScreenShotWriter::of(*world).waitIdle();
        int n = 0;
        std::error_code ec;
        for (const auto& f :
             std::filesystem::directory_iterator(GameManager::Instance()->GetDicPath(), ec))
            n += f.path().filename().string().starts_with(captureName + "-");
        return n;
    }

    std::filesystem::path dataDir;
    GameController* game = nullptr;
};

TEST_F(PlayAgainAlbum, OnlyABoardThatWasPlayedIsSaved) {
    const Case cases[] = {
        {"Game0101", "Game0101", nothing, againOf<Game0101>()},
        {"Game0102", "Game0102", nothing, againOf<Game0102>()},
        {"Game0201", "Game0201", nothing, againOf<Game02>()},
        {"Game0202", "Game0202", nothing, againOf<Game02>()},
        {"Game0301", "Game0301_02",
         [](GameController& g) { dynamic_cast<Game0301&>(g).ActionSelectPicture(2); },
         [](GameController& g) { dynamic_cast<Game0301&>(g).ActionBackToSelector(); }},
        {"Game0401", "Game0401", nothing, againOf<Game0401>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c);
        if (HasFatalFailure()) return;
        // Untouched: play-again saves nothing.
        c.again(*game);
        advance(4);  // the next board has come
        EXPECT_EQ(albumPictures(c.captureName), 0);

        // The child's first drag starts a play: now the board is kept, once.
        c.open(*game);
        advance(1);
        game->ActionPlayGame();
        ASSERT_TRUE(game->playing);
        c.again(*game);
        EXPECT_FALSE(game->playing);
        EXPECT_EQ(albumPictures(c.captureName), 1);
        advance(4);

        // And the new board, untouched again, is not.
        c.open(*game);
        advance(1);
        c.again(*game);
        advance(1);
        EXPECT_EQ(albumPictures(c.captureName), 1);
        endWorld(dataDir);
    }
}

}  // namespace
