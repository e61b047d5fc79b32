#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class SpriteAtlas;
class SpriteMask;
class SpriteRenderer;
class Sprite;
class Texture;
namespace ui {
class Canvas;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

namespace Tamsel::Quillo14 {

class Draggable;

// The sticker picture game: the child picks a picture on a selector of two pages, the picture is
// read from the streaming-assets folder and shown, and stickers of fifteen kinds are dragged from
// a scrolling pallet onto it. When every marked spot has a sticker on or near it, the button back
// to the selector wiggles. While the selector is shown the game is in select mode, so ending
// there gives the small reward.
class Game0301 : public GameController {
public:
    static constexpr int stickerKinds = 15;
    static constexpr int pageCount = 2;
    // Pallet slots stand this far apart; the strip scrolls in whole slots between the limits.
    static constexpr float slotSpacing = 1.67f;
    static constexpr int palletMin = 0;
    static constexpr int palletMax = 10;
    static constexpr float palletSeconds = 0.3f;
    // A sticker let go below this line is thrown away.
    static constexpr float throwAwayY = -4.25f;
    // A spot counts as covered by a sticker this close to it (3D distance).
    static constexpr float correctDistance = 1.252f;
    static constexpr float pageFadeSeconds = 0.3f;
    static constexpr float backFadeSeconds = 0.5f;
    // The wiggle of the back-to-selector button: a pause, a punch rotation, three times.
    static constexpr float wigglePause = 0.3f;
    static constexpr float wiggleSeconds = 0.8f;
    static constexpr float wiggleDegrees = 20.f;
    static constexpr int wiggleVibrato = 10;
    static constexpr float wiggleElasticity = 1.f;
    static constexpr int wiggleLoops = 3;
    // Picture files larger than these are not loaded: the game stays playable without them.
    static constexpr size_t maxPictureBytes = size_t{64} << 20;
    static constexpr int maxPictureSide = 4096;
    static constexpr double pictureTimeoutSeconds = 20;
    static constexpr float pixelsPerUnit = 100.f;

    engine::Ref<engine::GameObject> buttonSelector;
    // The pallet slots, made when the controller is created.
    std::vector<engine::Ref<engine::GameObject>> springPoints;
    engine::Ref<engine::ui::CanvasGroup> selectorCG;
    engine::Ref<engine::ui::CanvasGroup> mainCG;
    // One per selector page.
    std::vector<engine::Ref<engine::ui::CanvasGroup>> pageCgs;
    // Each carries a canvas group.
    engine::Ref<engine::GameObject> leftButton;
    engine::Ref<engine::GameObject> rightButton;
    int32_t currentPage = 1;
    // The picture last chosen, from 1; 0 before the first choice.
    int32_t currentPictureId = 0;
    // Scroll step of the pallet strip.
    int32_t palletPosition = 5;
    // Template name of a sticker (sprite renderer, 2D collider, Draggable).
    std::string stickerPrefab;
    // Holds "sticker01" … "sticker15".
    std::shared_ptr<engine::SpriteAtlas> gameAtlas;
    // The pallet strip (parent of the slots) and the parent of placed stickers.
    engine::Ref<engine::GameObject> colorPalletT;
    engine::Ref<engine::GameObject> stickersT;
    // The pallet's window: pallet stickers are seen only through it, and taken only there.
    engine::Ref<engine::SpriteMask> palletWindow;
    engine::Ref<engine::SpriteRenderer> pict;
    // The loaded picture, owned by the game.
    std::shared_ptr<engine::Texture> pictTexture;
    std::shared_ptr<engine::Sprite> pictSprite;
    // One per picture, in picture order; its children mark the spots of that picture.
    std::vector<engine::Ref<engine::GameObject>> targetPointsArray;
    // The spots of the picture in use.
    std::vector<engine::Ref<engine::GameObject>> targetPoints;

    std::string GetCaptureName() override;
    void awake() override;
    void start() override;
    void GameStart() override;
    // After the frame's moves (the pallet's scroll): only pallet stickers inside the window
    // take touches, so on a screen wider than the window the hidden ones cannot be picked up.
    void lateUpdate() override;

    // The idle hint: the pallet's sticker nearest the middle onto a spot still free.
    std::optional<IdleHint::Move> HintMove() override;

    void ActionPageLeft();
    void ActionPageRight();
    void SetPage(int pageNo);
    void SetPagingButton(int pageNo);
    void ActionSelectPicture(int id);
    // Reads the picture file named image_id into targetPict. A later choice, or leaving the
    // picture, makes an unfinished load drop what it read.
    engine::Routine LoadImage(engine::Ref<engine::SpriteRenderer> targetPict, std::string image_id);
    void ActionBackToSelector();
    void ActionPalletLeft();
    void ActionPalletRight();
    void CreateStickers();
    void CreateSticker(int index);
    void DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    bool IsAllCorrect();
    // The picture and its stickers go; the pallet stays.
    void Delete();

    // The file address of a picture in the streaming-assets folder.
    static std::string PictureUrl(const std::string& image_id);
    // Width and height from a PNG's header, or {0, 0} when the bytes do not start a PNG.
    struct PictureSize {
        uint32_t width = 0, height = 0;
    };
    static PictureSize ReadPictureSize(std::span<const uint8_t> bytes);
    // The strip's world x for a scroll step.
    static float PalletX(int position) { return static_cast<float>(position + 2) * -slotSpacing; }
    // Whether a world point lies in the pallet's window (everywhere when there is none).
    bool InPalletWindow(engine::Vec2 world) const;
    // Loads started and not yet finished or dropped.
    int loadsInFlight() const { return loadsInFlight_; }

private:
    void MovePallet();
    // Sorting order of placed stickers: the one picked up last is drawn on top.
    int stickerOrder_ = 10;
    // Bumped by every new choice and by Delete(); a load that finds it changed drops its result.
    uint64_t pictureSerial_ = 0;
    int loadsInFlight_ = 0;
};

}  // namespace Tamsel::Quillo14
