#include "app/games/GameCatalog.h"

#include "app/autoplay/Game0101Strategy.h"
#include "app/autoplay/Game0102Strategy.h"
#include "app/autoplay/Game02Strategy.h"
#include "app/autoplay/Game0301Strategy.h"
#include "app/autoplay/Game0401Strategy.h"
#include "app/core/GameManager.h"
#include "app/games/Game0101Scene.h"
#include "app/games/Game0102Scene.h"
#include "app/games/Game0201Scene.h"
#include "app/games/Game0202Scene.h"
#include "app/games/Game0301Scene.h"
#include "app/games/Game0401Scene.h"
#include "app/games/art/Game0101Art.h"
#include "app/games/art/Game0102Art.h"
#include "app/games/art/Game02Art.h"
#include "app/games/art/Game0301Art.h"
#include "app/games/art/Game0401Art.h"

namespace Tamsel::Quillo14 {

namespace {

template <class S>
std::unique_ptr<GameStrategy> make() {
    return std::make_unique<S>();
}

std::vector<GameEntry> rows() {
    std::vector<GameEntry> out;

    GameEntry box{"Game0101",
                  "Game0101",
                  BuildGame0101Scene,
                  Game0101Art::DrawPicture,
                  0xFF8C2B,
                  GameManager::prefKeyTutorialGame0101,
                  make<Game0101Strategy>,
                  {"チップを ゆびで うごかして", "はこに いれよう！"},
                  {"Drag the chips", "into the box!"}};
    box.tutorialPiece = [] { return Game0101Art::Chip(2); };
    box.scenePictures = Game0101ScenePictures;
    out.push_back(box);

    // From the heap below up to a free cell of the board.
    GameEntry grid{"Game0102",
                   "Game0102",
                   BuildGame0102Scene,
                   Game0102Art::PaintScene,
                   0x3A86FF,
                   GameManager::prefKeyTutorialGame0102,
                   make<Game0102Strategy>,
                   {"チップを ゆびで うごかして", "ますに ならべよう！"},
                   {"Put the chips", "on the squares!"}};
    grid.gestureFrom = {110 + 700 * Game0102Art::sceneLooseChip.x,
                        100 + 700 * Game0102Art::sceneLooseChip.y};
    grid.gestureTo = {110 + 700 * Game0102Art::sceneFreeCell.x,
                      100 + 700 * Game0102Art::sceneFreeCell.y};
    grid.scenePictures = Game0102ScenePictures;
    out.push_back(grid);

    out.push_back({"Game0201",
                   "Game0201",
                   BuildGame0201Scene,
                   [](art::Painter& p, float x, float y, float size) {
                       Game02Art::DrawPicture(p, "Game0201", x, y, size);
                   },
                   0x2EC4B6,
                   nullptr,
                   [] { return std::unique_ptr<GameStrategy>(new Game02Strategy("Game0201")); },
                   {"かたちを うごかして", "かげに ぴったり！"},
                   {"Move each shape", "onto its shadow!"}});
    out.back().scenePictures = Game0201ScenePictures;
    out.push_back({"Game0202",
                   "Game0202",
                   BuildGame0202Scene,
                   [](art::Painter& p, float x, float y, float size) {
                       Game02Art::DrawPicture(p, "Game0202", x, y, size);
                   },
                   0xB15EFF,
                   nullptr,
                   [] { return std::unique_ptr<GameStrategy>(new Game02Strategy("Game0202")); },
                   {"かたちを うごかして", "かげに ぴったり！"},
                   {"Move each shape", "onto its shadow!"}});
    out.back().scenePictures = Game0202ScenePictures;
    out.push_back({"Game0301",
                   "Game0301_",
                   BuildGame0301Scene,
                   Game0301Art::DrawPicture,
                   0xFF5E7E,
                   nullptr,
                   make<Game0301Strategy>,
                   {"シールを はって", "えを つくろう！"},
                   {"Put the stickers", "on the picture!"}});
    out.back().playAgainPanel = false;  // one picture a visit, no rounds
    out.back().scenePictures = Game0301ScenePictures;
    out.back().sceneTextPictures = Game0301SceneTextPictures;

    // From the peg on the tray to beside its card.
    GameEntry pegs{"Game0401",
                   "Game0401",
                   BuildGame0401Scene,
                   Game0401Art::DrawPicture,
                   0xF2B705,
                   GameManager::prefKeyTutorialGame0401,
                   make<Game0401Strategy>,
                   {"せんたくばさみを", "いろの よこに つけよう！"},
                   {"Clip each peg", "beside a colour card!"}};
    pegs.gestureFrom = {684, 471};
    pegs.gestureTo = {412, 471};
    pegs.scenePictures = Game0401ScenePictures;
    out.push_back(pegs);
    return out;
}

}  // namespace

const std::vector<GameEntry>& GameCatalog::games() {
    static const std::vector<GameEntry> all = rows();
    return all;
}

const GameEntry* GameCatalog::find(std::string_view scene) {
    for (const GameEntry& g : games())
        if (scene == g.scene) return &g;
    return nullptr;
}

}  // namespace Tamsel::Quillo14
