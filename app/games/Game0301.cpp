#include "app/games/Game0301.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/GameManager.h"
#include "app/core/PictureDecoder.h"
#include "app/games/Draggable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/image/PngCodec.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/DataPaths.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "engine/web/WebRequest.h"

namespace Tamsel::Quillo14 {

using engine::ui::CanvasGroup;
using engine::ui::UiTweens;

namespace {

void PlaySE0301(const char* id) {
    if (GameManager* gm = GameManager::Instance()) gm->playSE(id, 1);
}

// Sets visibility and input together, because a group at alpha 0 that still blocked raycasts would
// swallow touches meant for the panel beneath.
void SetGroup(CanvasGroup* cg, float alpha, bool live) {
    if (!cg) return;
    cg->setAlpha(alpha);
    cg->setInteractable(live);
    cg->setBlocksRaycasts(live);
}

// Switches input only and leaves alpha alone, for groups whose alpha a fade is driving.
void SetLive(CanvasGroup* cg, bool live) {
    if (!cg) return;
    cg->setInteractable(live);
    cg->setBlocksRaycasts(live);
}

CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->getComponent<CanvasGroup>() : nullptr;
}

void SetParentKeepingWorld0301(engine::GameObject& obj, engine::GameObject* parent) {
    if (obj.parent() == parent) return;
    const engine::Vec3 at = obj.transform().position();
    obj.setParent(parent);
    obj.transform().setPosition(at);
}

// Letters a file address may carry as they are; everything else is percent-encoded.
std::string EncodePath(const std::string& path) {
    std::string out;
    // The byte has to be unsigned: the two UTF-8 bytes of an accented e become %C3%A9, where a
    // signed char could give negative numbers. A space becomes %20.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Puts the most significant byte first, as PNG stores its numbers: 00 00 04 00 gives 1024. The
// caller makes sure four bytes are there.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::string Game0301::GetCaptureName() {
    // Zero means that no picture has been chosen yet, and the name is then empty. Picture 3 gives
    // "Game0301_03".
    if (currentPictureId == 0) return {};
    return fmt::format("Game0301_{:02d}", currentPictureId);
}

void Game0301::awake() {
    GameController::awake();
    springPoints.clear();
    if (!colorPalletT) {
        engine::Log::error("Game0301: no pallet strip");
        return;
    }
    // Slots are children of the strip and move with it; slot 2 sits at twice slotSpacing. They
    // have to exist before GameStart, since CreateSticker looks them up by index.
    for (int i = 0; i < stickerKinds; ++i) {
        engine::GameObject* slot = colorPalletT->createChild("SpringPoint");
        slot->transform().setLocalPosition({slotSpacing * static_cast<float>(i), 0, 0});
        springPoints.emplace_back(slot);
    }
}

void Game0301::start() {
    GameController::start();
    SetPagingButton(1);
}

void Game0301::lateUpdate() {
    GameController::lateUpdate();
    for (const auto& slot : springPoints) {
        if (!slot) continue;
        for (const auto& child : slot->children()) {
            auto* collider = child->getComponent<engine::Collider2D>();
            if (collider) collider->setEnabled(InPalletWindow(child->transform().position().xy()));
        }
    }
}

bool Game0301::InPalletWindow(engine::Vec2 at) const {
    const engine::SpriteMask* mask = palletWindow.get();
    if (!mask || !mask->sprite()) return true;
    // The window's quad in world units; the sticker counts as seen when its middle is.
    const engine::Affine2 toWorld = mask->localToWorld();
    const engine::Vec2 a = toWorld.apply({0, 0}), b = toWorld.apply({1, 1});
    return at.x >= std::min(a.x, b.x) && at.x <= std::max(a.x, b.x) && at.y >= std::min(a.y, b.y) &&
           at.y <= std::max(a.y, b.y);
}

void Game0301::GameStart() {
    GameController::GameStart();
    CreateStickers();
    SetGroup(selectorCG.get(), 1, true);
    SetGroup(mainCG.get(), 0, false);
    isSelectMode = true;
}

// ---------------------------------------------------------------- selector

void Game0301::SetPagingButton(int pageNo) {
    // The arrows are written for two pages: page 1 shows only the right one, page 2 only the left
    // one.
    SetGroup(GroupOf(leftButton), pageNo < 2 ? 0.f : 1.f, pageNo >= 2);
    SetGroup(GroupOf(rightButton), pageNo > 1 ? 0.f : 1.f, pageNo <= 1);
}

void Game0301::ActionPageLeft() {
    if (currentPage > 1) SetPage(currentPage - 1);
}

void Game0301::ActionPageRight() {
    if (currentPage <= 1) SetPage(currentPage + 1);
}

void Game0301::SetPage(int pageNo) {
    if (pageNo < 1 || pageNo > static_cast<int>(pageCgs.size())) return;
    PlaySE0301("button_change");
    SetPagingButton(pageNo);
    CanvasGroup* current = pageCgs[static_cast<size_t>(currentPage - 1)].get();
    engine::Ref<Game0301> self(this);
    auto showNew = [self, pageNo] {
        if (!self) return;
        self->currentPage = pageNo;
        CanvasGroup* next = self->pageCgs[static_cast<size_t>(pageNo - 1)].get();
        if (!next) return;
        SetLive(next, true);
        UiTweens::fade(*next, 1, pageFadeSeconds);
    };
    if (!current) {
        showNew();
        return;
    }
    SetLive(current, false);
    UiTweens::fade(*current, 0, pageFadeSeconds).onComplete(showNew);
}

void Game0301::ActionSelectPicture(int id) {
    if (id < 1 || id > static_cast<int>(targetPointsArray.size())) {
        engine::Log::error("Game0301: no picture {}", id);
        return;
    }
    currentPictureId = id;
    startRoutine(LoadImage(pict, fmt::format("pict{:02d}", id)));
    targetPoints.clear();
    if (engine::GameObject* points = targetPointsArray[static_cast<size_t>(id - 1)].get())
        for (const auto& child : points->children()) targetPoints.emplace_back(child.get());
    SetGroup(selectorCG.get(), 0, false);
    SetGroup(mainCG.get(), 1, true);
    isSelectMode = false;
    PlaySE0301("button");
}

// ---------------------------------------------------------------- the picture

std::string Game0301::PictureUrl(const std::string& image_id) {
    const bool android = engine::Device::platform() == engine::Platform::Android;
    std::error_code ec;
    std::filesystem::path dir = engine::DataPaths::streamingAssetsDir();
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (!ec) dir = absolute;
    // On Android the streaming-assets location is already an address a web request reads (inside
    // the app package, which here is the build's folder); elsewhere it is a folder.
    std::string streamingAssetsPath = EncodePath(dir.generic_string());
    if (android) streamingAssetsPath = "file://" + streamingAssetsPath;
    std::string path = streamingAssetsPath + "/game03_pict/" + EncodePath(image_id) + ".png";
    if (!android) path = "file://" + path;
    return path;
}

// Reads the size from the first 24 bytes without decoding: 8 of signature, 4 of chunk length, 4 of
// chunk type at offset 12, then width at 16 and height at 20. Anything else gives the default
// size, which the caller tests for zero.
Game0301::PictureSize Game0301::ReadPictureSize(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, the first chunk's length and type, then width and height.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR")
        return {};
    return {BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20)};
}

engine::Routine Game0301::LoadImage(engine::Ref<engine::SpriteRenderer> targetPict,
                                    std::string image_id) {
    const uint64_t serial = ++pictureSerial_;
    ++loadsInFlight_;

    const std::string url = PictureUrl(image_id);
    engine::WebRequestPtr request =
        engine::WebRequest::get(world(), url, pictureTimeoutSeconds, {}, maxPictureBytes);
    co_await engine::WaitFor(request);
    --loadsInFlight_;

    if (serial != pictureSerial_) {
        engine::Log::info("Game0301: {} arrived after another choice; dropped", image_id);
        co_return;
    }
    if (request->isNetworkError()) {
        engine::Log::error("Game0301: picture {} not read: {}", image_id, request->networkError());
        co_return;
    }
    const std::string& body = request->body();
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()),
                                         body.size());
    const PictureSize size = ReadPictureSize(bytes);
    if (size.width == 0 || size.height == 0) {
        engine::Log::error("Game0301: picture {} is not a PNG ({} bytes)", image_id, body.size());
        co_return;
    }
    if (size.width > maxPictureSide || size.height > maxPictureSide) {
        engine::Log::error("Game0301: picture {} is {} x {}, larger than {} a side; not shown",
                           image_id, size.width, size.height, maxPictureSide);
        co_return;
    }
    // Decoded off the main thread: the picture comes up in a frame the child can touch.
    auto file = std::make_shared<const std::string>(body);
    request.reset();  // the request's copy of the file goes at once
    ++loadsInFlight_;
    PictureDecoder::PicturePtr decoded =
        PictureDecoder::of(world()).post([file](std::string& error) {
            const std::span<const uint8_t> png(reinterpret_cast<const uint8_t*>(file->data()),
                                               file->size());
            std::optional<engine::Image> image = engine::PngCodec::decode(png);
            if (!image || image->empty()) {
                error = "could not be decoded";
                return std::shared_ptr<engine::Texture>();
            }
            return engine::Texture::fromImage(*image);
        });
    co_await engine::WaitFor(decoded);
    --loadsInFlight_;
    if (serial != pictureSerial_) {
        engine::Log::info("Game0301: {} arrived after another choice; dropped", image_id);
        co_return;
    }
    if (decoded->failed()) {
        engine::Log::error("Game0301: picture {} could not be decoded", image_id);
        co_return;
    }
    std::shared_ptr<engine::Texture> texture = std::move(decoded->texture);
    texture->setName(image_id);
    // The previous picture goes as the new one takes its place.
    pictTexture = std::move(texture);
    pictSprite = engine::Sprite::create(
        pictTexture,
        {0, 0, static_cast<float>(pictTexture->width()), static_cast<float>(pictTexture->height())},
        {0.5f, 0.5f}, pixelsPerUnit, image_id);
    if (engine::SpriteRenderer* target = targetPict.get()) target->setSprite(pictSprite);
}

void Game0301::ActionBackToSelector() {
    PlaySE0301("button");
    if (playing) CaptureRun();
    isComplete = false;
    playing = false;
    isSelectMode = true;
    engine::Log::info("currentPlayTime:{}", playTime);

    if (CanvasGroup* main = mainCG.get()) {
        SetLive(main, false);
        UiTweens::fade(*main, 0, backFadeSeconds);
    }
    engine::Ref<Game0301> self(this);
    auto arrived = [self] {
        if (!self) return;
        self->Delete();
        SetLive(self->selectorCG.get(), true);
    };
    if (CanvasGroup* selector = selectorCG.get())
        UiTweens::fade(*selector, 1, backFadeSeconds).onComplete(arrived);
    else
        arrived();
}

void Game0301::Delete() {
    if (engine::GameObject* parent = stickersT.get())
        for (const auto& child : parent->children()) world().destroy(child.get());
    ++pictureSerial_;  // a load still under way belongs to the picture just left
    pictTexture.reset();
    pictSprite.reset();
    if (engine::SpriteRenderer* target = pict.get()) target->setSprite(nullptr);
}

// ---------------------------------------------------------------- the pallet and stickers

void Game0301::MovePallet() {
    // The strip glides to the place PalletX gives for the current step, so palletPosition has to
    // be changed before this call.
    if (engine::GameObject* strip = colorPalletT.get())
        engine::TransformTweens::moveX(strip->transform(), PalletX(palletPosition), palletSeconds);
}

void Game0301::ActionPalletLeft() {
    if (palletPosition < palletMin + 1) return;
    PlaySE0301("button_change");
    --palletPosition;
    MovePallet();
}

void Game0301::ActionPalletRight() {
    if (palletPosition > palletMax - 1) return;
    PlaySE0301("button_change");
    ++palletPosition;
    MovePallet();
}

void Game0301::CreateStickers() {
    // One sticker for each kind goes into its slot. The strip is then set to its place directly,
    // without a glide, and the stickers go along as children of the slots.
    for (int i = 0; i < stickerKinds; ++i) CreateSticker(i);
    if (engine::GameObject* strip = colorPalletT.get()) {
        engine::Vec3 at = strip->transform().position();
        at.x = PalletX(palletPosition);
        strip->transform().setPosition(at);
    }
}

void Game0301::CreateSticker(int index) {
    if (index < 0 || index >= stickerKinds || static_cast<size_t>(index) >= springPoints.size() ||
        !springPoints[static_cast<size_t>(index)]) {
        engine::Log::error("Game0301: no pallet slot {}", index);
        return;
    }
    engine::GameObject* slot = springPoints[static_cast<size_t>(index)].get();
    engine::GameObject* sticker =
        world().instantiate(stickerPrefab, slot->transform().position(), "Sticker", slot);
    if (!sticker) {
        engine::Log::error("Game0301: no sticker template '{}'", stickerPrefab);
        return;
    }
    sticker->transform().setLocalPosition({0, 0, 0});
    auto* piece = sticker->getComponent<Draggable>();
    if (!piece) {
        engine::Log::error("Game0301: sticker template '{}' has no Draggable", stickerPrefab);
        return;
    }
    ListenToDraggable(*piece);
    piece->type = std::to_string(index);
    if (auto* renderer = sticker->getComponent<engine::SpriteRenderer>()) {
        const std::string name = fmt::format("sticker{:02d}", index + 1);
        std::shared_ptr<engine::Sprite> sprite = gameAtlas ? gameAtlas->getSprite(name) : nullptr;
        if (!sprite) engine::Log::error("Game0301: no sprite {} in the game's atlas", name);
        renderer->setSprite(std::move(sprite));
        renderer->setMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    }
    piece->isNewSticker = true;
}

void Game0301::DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData&) {
    ActionPlayGame();
    SetParentKeepingWorld0301(piece.gameObject(), stickersT.get());
    if (auto* renderer = piece.gameObject().getComponent<engine::SpriteRenderer>()) {
        renderer->setMaskInteraction(engine::SpriteMaskInteraction::None);
        renderer->setSortingOrder(++stickerOrder_);
    }
}

void Game0301::DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData&) {
    if (piece.isNewSticker) {
        piece.isNewSticker = false;
        int kind = -1;
        try {
            kind = std::stoi(piece.type);
        } catch (const std::exception&) {
            engine::Log::error("Game0301: sticker of kind '{}'", piece.type);
        }
        if (kind >= 0) CreateSticker(kind);
    }
    if (piece.transform().position().y < throwAwayY) {
        world().destroy(&piece.gameObject());
        return;
    }
    PlaySE0301("sticker");
    if (isComplete || !IsAllCorrect()) return;
    engine::GameObject* button = buttonSelector.get();
    if (button) {
        auto& tweens = engine::TweenManager::of(world());
        engine::Sequence wiggle = tweens.sequence();
        wiggle.appendInterval(wigglePause)
            .append(engine::TransformTweens::punchRotation(button->transform(),
                                                           {0, 0, wiggleDegrees}, wiggleSeconds,
                                                           wiggleVibrato, wiggleElasticity))
            .setLoops(wiggleLoops)
            .setTarget(*button);
        wiggle.play();
    }
    CompleteRun(CentreOf(stickersT.get()), false);
}

std::optional<IdleHint::Move> Game0301::HintMove() {
    if (currentPictureId == 0 || !pict || !pict->sprite()) return std::nullopt;  // still loading
    // A spot no sticker covers yet.
    std::optional<engine::Vec2> free;
    for (const auto& spot : targetPoints) {
        if (!spot) continue;
        const engine::Vec3 at = spot->transform().position();
        bool covered = false;
        if (stickersT)
            for (const auto& child : stickersT->children())
                if (!child->destroyRequested() &&
                    (child->transform().position() - at).length() <= correctDistance)
                    covered = true;
        if (!covered) {
            free = at.xy();
            break;
        }
    }
    if (!free) return std::nullopt;
    // The sticker the child sees best: the slot nearest the middle of the screen.
    const engine::SpriteRenderer* best = nullptr;
    for (const auto& slot : springPoints) {
        if (!slot) continue;
        for (const auto& child : slot->children()) {
            if (child->destroyRequested()) continue;
            auto* r = child->getComponent<engine::SpriteRenderer>();
            if (r && (!best || std::abs(r->transform().position().x) <
                                   std::abs(best->transform().position().x)))
                best = r;
        }
    }
    if (!best) return std::nullopt;
    IdleHint::Move m;
    m.from = best->transform().position().xy();
    m.to = *free;
    m.look = best->sprite();
    m.lookSize = best->size();
    return m;
}

bool Game0301::IsAllCorrect() {
    engine::GameObject* parent = stickersT.get();
    if (!parent) return false;
    std::vector<engine::Vec3> stickers;
    // A sticker already marked for destruction can still be among the children and must not count.
    for (const auto& child : parent->children())
        if (!child->destroyRequested()) stickers.push_back(child->transform().position());
    if (stickers.size() < targetPoints.size()) return false;
    size_t covered = 0;
    for (const auto& spot : targetPoints) {
        if (!spot) continue;
        const engine::Vec3 at = spot->transform().position();
        // The sticker's kind does not matter, only its distance, and the z difference is part of
        // that. The break counts a spot once however many stickers lie on it.
        for (const engine::Vec3& s : stickers)
            if ((s - at).length() <= correctDistance) {
                ++covered;
                break;
            }
    }
    // With four spots, four have to be covered. With no spots at all this is true at once, even
    // without stickers.
    return covered >= targetPoints.size();
}

}  // namespace Tamsel::Quillo14
