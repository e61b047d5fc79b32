#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

class Draggable;

// The clothes-peg colour game: nine colour cards in a column on the left, nine pegs of the same
// colours lying shuffled and a little tilted on the right. A touched peg opens, follows the
// finger and closes when let go; every peg let go in the clip zone beside the cards counts,
// whatever card it is next to. Nine clipped pegs complete the play. Each play takes its nine
// colours (three shades of three hues) from a colour group other than the last play's.
class Game0401 : public GameController {
public:
    static constexpr int colorCount = 9;
    static constexpr int groupCount = 4;
    // The stored group's default: no group, so any may come first.
    static constexpr int noGroup = 100;
    // Row i lies at rowTop - rowStep × i.
    static constexpr float rowTop = 6.53f;
    static constexpr float rowStep = 1.54f;
    static constexpr float cardX = -2.22f;
    // Pegs lie at pegX ± pegJitter, turned by up to pegTilt degrees either way.
    static constexpr float pegX = 4.5f;
    static constexpr float pegJitter = 0.5f;
    static constexpr float pegTilt = 10.f;
    // A peg let go here is clipped on: x ≤ clipMaxX and clipMinY ≤ y ≤ clipMaxY.
    static constexpr float clipMaxX = 1.17f;
    static constexpr float clipMinY = -7.f;
    static constexpr float clipMaxY = 8.f;
    // Sorting of the pegs' groups: each one touched comes to the front.
    static constexpr int pegOrder = 10;

    // Colour texts "#rrggbb": four groups, each three hues of three shades, light to dark.
    using Group = std::array<const char*, colorCount>;
    static constexpr std::array<Group, groupCount> definedColors{{
        {"#cad0d8", "#8b9096", "#4b5054", "#eecdaf", "#d0976c", "#b26028", "#b2e0a4", "#75b160",
         "#37821c"},
        {"#fef6b3", "#f4da5a", "#eabd00", "#ecf1b2", "#c0e064", "#94ce15", "#a3d1e1", "#6eabc4",
         "#3884a7"},
        {"#b9cdef", "#5f90d8", "#0552c1", "#c8b5da", "#9272b4", "#5b2f8e", "#c1e5e4", "#62c4c0",
         "#04a39b"},
        {"#edd0ef", "#da7dcc", "#c62aa8", "#ffc299", "#f99e4d", "#f27900", "#e2b3b0", "#cf666f",
         "#bc192d"},
    }};

    std::string colorChipPrefab;
    std::string clipPrefab;
    int32_t useColorIndex = 0;
    bool isDrag = false;
    engine::Ref<engine::GameObject> colorChipsT;
    engine::Ref<engine::GameObject> clipsT;

    std::string GetCaptureName() override { return "Game0401"; }
    void GameStart() override;

    // A colour group other than the last play's, nine cards and nine shuffled pegs.
    void Create();
    void CreateColorChip(int index, const std::string& color);
    void CreateClip(int index, const std::string& color);
    // Every card and every peg goes.
    void Delete();

    void DraggablePointerDownCallBack(Draggable& piece,
                                      engine::PointerEventData& eventData) override;
    void DraggablePointerUpCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;

    // Every peg of the play is clipped on.
    bool IsAllCorrect() const;
    // The retry panel's play-again button.
    void ActionAgain();

    static float RowY(int index) { return rowTop - rowStep * static_cast<float>(index); }
    static bool InClipZone(engine::Vec2 p) {
        return p.x <= clipMaxX && p.y >= clipMinY && p.y <= clipMaxY;
    }
    // "#rrggbb" as a colour; white for anything else.
    static engine::Color ParseHtmlColor(const std::string& text);
    // The group of the stored key, or noGroup when absent, not a number or out of range.
    int StoredColorIndex();

private:
    // The peg's closed or open look.
    static void ShowLook(Draggable& piece, bool open);

    // The last sorting order given to a touched peg; only grows.
    int pegOrderCount_ = pegOrder + colorCount;
};

}  // namespace Tamsel::Quillo14
