#include "app/games/Game0401.h"

#include <vector>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

namespace {

void PlaySE0401(const char* id) {
    if (GameManager* gm = GameManager::Instance()) gm->playSE(id, 1);
}

// Returns -1 for any other character; the colour parser relies on the negative value to reject the
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A piece that is still in play (not being destroyed this frame).
bool Live0401(const engine::GameObject& obj) {
    return !obj.destroyRequested();
}

// A missing part costs the colour and a warning, not the peg: the caller carries on with the rest.
void Tint(engine::GameObject& piece, const char* path, engine::Color color) {
    engine::GameObject* part = piece.find(path);
    auto* sprite = part ? part->getComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite)
        sprite->setColor(color);
    else
        engine::Log::warn("Game0401: the peg has no sprite at '{}'", path);
}

}  // namespace

// Takes exactly a '#' and six hex digits, in either case; other text gives white. "#FF8000"
// becomes 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
engine::Color Game0401::ParseHtmlColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return engine::Color::white();
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigit(text[static_cast<size_t>(i) + 1])) < 0) return engine::Color::white();
    return engine::Color::rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

void Game0401::GameStart() {
    GameController::GameStart();
    // The pieces are made before the tutorial check, so they are already on the table if a
    // tutorial is shown.
    Create();
    CheckAndShowTutorialIfNeed(GameManager::prefKeyTutorialGame0401);
}

int Game0401::StoredColorIndex() {
    // A string or float under the key reads as absent; a number outside the groups is no group.
    const int stored =
        engine::PrefsStore::shared().getInt(GetCaptureName() + "ColorIndex", noGroup);
    // The value is checked because it comes from storage: a number left from a larger set of
    // groups must not reach Create as a group.
    return stored >= 0 && stored < groupCount ? stored : noGroup;
}

void Game0401::Create() {
    const std::string key = GetCaptureName() + "ColorIndex";
    const int last = StoredColorIndex();
    // The last group is kept out of the draw, so two plays in a row differ in colours. With
    // noGroup nothing is excluded.
    useColorIndex =
        engine::Random::drawDifferent(last, [] { return engine::Random::range(0, groupCount); });
    auto& prefs = engine::PrefsStore::shared();
    prefs.setInt(key, useColorIndex);
    // Saved at the start of the play and not at its end, so a play broken off still counts as the
    // last one.
    prefs.save();

    const Group& group = definedColors[static_cast<size_t>(useColorIndex)];
    std::vector<std::string> pegColors(group.begin(), group.end());
    // Shuffles a copy; the group keeps its order for the cards. Both lists hold the same colours,
    // so each card has a peg of its colour.
    engine::Random::shuffleByGuid(pegColors);
    // A new play: no peg is in hand (one held through play-again went with the old pegs).
    isDrag = false;
    for (int i = 0; i < colorCount; ++i) CreateColorChip(i, group[static_cast<size_t>(i)]);
    for (int i = 0; i < colorCount; ++i) CreateClip(i, pegColors[static_cast<size_t>(i)]);
}

void Game0401::CreateColorChip(int index, const std::string& color) {
    engine::GameObject* chip =
        world().instantiate(colorChipPrefab, {cardX, RowY(index), 0},
                            "ColorChip" + std::to_string(index), colorChipsT.get());
    // A missing template leaves out this card and logs it; the other pieces are still made.
    if (!chip) {
        engine::Log::error("Game0401: no card template '{}'", colorChipPrefab);
        return;
    }
    if (auto* sprite = chip->getComponent<engine::SpriteRenderer>())
        sprite->setColor(ParseHtmlColor(color));
    // The card takes no touches and no contacts: it is only there to be clipped beside.
    auto* collider = chip->getComponent<engine::Collider2D>();
    if (collider) collider->setEnabled(false);
    if (auto* piece = chip->getComponent<Draggable>()) {
        piece->leftLimit = true;
        // The same colour text goes to the card here and to its peg in CreateClip.
        piece->useOffset = true;
        piece->type = color;
    }
    if (collider) collider->setTrigger(true);
    // Kinematic, so gravity and pushes do not move the card from its row. A body that the template
    // already brings is left alone.
    if (!chip->getComponent<engine::Rigidbody2D>())
        chip->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
}

void Game0401::CreateClip(int index, const std::string& color) {
    const float x = pegX + engine::Random::range(-pegJitter, pegJitter);
    engine::GameObject* clip = world().instantiate(clipPrefab, {x, RowY(index), 0},
                                                   "Clip" + std::to_string(index), clipsT.get());
    if (!clip) {
        engine::Log::error("Game0401: no peg template '{}'", clipPrefab);
        return;
    }
    const engine::Color tint = ParseHtmlColor(color);
    Tint(*clip, "clip_a/color", tint);
    Tint(*clip, "clip_b/color", tint);
    clip->transform().setLocalEulerAngles({0, 0, engine::Random::range(-pegTilt, pegTilt)});
    if (auto* group = clip->getComponent<engine::SortingGroup>())
        group->setSortingOrder(pegOrder + index);

    auto* piece = clip->getComponent<Draggable>();
    if (!piece) {
        engine::Log::error("Game0401: peg template '{}' has no Draggable", clipPrefab);
        return;
    }
    piece->rightLimit = true;
    piece->useOffset = true;
    piece->type = color;
    ListenToDraggable(*piece);
}

// Destroying marks the children and they may stay listed for the rest of the frame, which is why
// counting code has to ask Live. A parent that is not set is passed over.
void Game0401::Delete() {
    for (engine::GameObject* parent : {colorChipsT.get(), clipsT.get()}) {
        if (!parent) continue;
        for (const auto& child : parent->children()) world().destroy(child.get());
    }
}

// Turns on one look and turns off the other, so the peg shows a single state.
void Game0401::ShowLook(Draggable& piece, bool open) {
    engine::GameObject& peg = piece.gameObject();
    if (engine::GameObject* a = peg.find("clip_a")) a->setActive(!open);
    if (engine::GameObject* b = peg.find("clip_b")) b->setActive(open);
}

void Game0401::DraggablePointerDownCallBack(Draggable& piece, engine::PointerEventData&) {
    piece.transform().setLocalEulerAngles({0, 0, 0});
    PlaySE0401("clip_open");
    ShowLook(piece, true);
    // The peg in hand shows over every other one.
    if (auto* group = piece.gameObject().getComponent<engine::SortingGroup>())
        group->setSortingOrder(++pegOrderCount_);
}

void Game0401::DraggablePointerUpCallBack(Draggable& piece, engine::PointerEventData&) {
    // After a drag the end-drag handler closes the peg.
    if (isDrag) return;
    PlaySE0401("clip_close");
    ShowLook(piece, false);
}

void Game0401::DraggableBeginDragCallBack(Draggable&, engine::PointerEventData&) {
    ActionPlayGame();
    isDrag = true;
}

void Game0401::DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData&) {
    if (!isDrag) return;
    PlaySE0401("clip_close");
    ShowLook(piece, false);
    isDrag = false;
    if (!Live0401(piece.gameObject())) return;  // a peg of a play already replaced
    piece.correct = InClipZone(piece.transform().position().xy());
    // The play completes once, on the drop that clips the last peg on; later drops change
    // nothing on the panel.
    if (piece.correct && !isComplete && IsAllCorrect()) {
        CompleteRun(CentreOf(colorChipsT.get()));
    }
}

bool Game0401::IsAllCorrect() const {
    engine::GameObject* parent = clipsT.get();
    if (!parent) return false;
    int pegs = 0, clipped = 0;
    for (const auto& child : parent->children()) {
        if (!Live0401(*child)) continue;
        ++pegs;
        if (auto* piece = child->getComponent<Draggable>(); piece && piece->correct) ++clipped;
    }
    return clipped >= pegs;
}

void Game0401::ActionAgain() {
    PlaySE0401("button");
    if (playing) CaptureRun();
    isComplete = false;
    playing = false;
    engine::Log::info("currentPlayTime:{}", playTime);
    HideRetryInfo();
    Delete();
    Create();
}

}  // namespace Tamsel::Quillo14
