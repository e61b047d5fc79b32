#include "app/ui/RewardBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/ui/Hanamaru.h"
#include "app/ui/MarkCaption.h"
#include "app/ui/RewardArt.h"
#include "app/ui/RewardBurst.h"
#include "app/ui/Stamp.h"
#include "engine/audio/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

using engine::GameObject;
using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

RectTransform& centred(GameObject& obj, float size) {
    auto& rt = RectTransform::of(obj);
    rt.setAnchoredPosition({0, 0});
    rt.setSizeDelta({size, size});
    return rt;
}

// Invisible and not in the way of touches: the rewards lie over the game's buttons.
CanvasGroup* hiddenGroup(GameObject& obj) {
    // Every call adds a group, so an object passes through here once and later users share the
    // returned pointer.
    auto* cg = obj.addComponent<CanvasGroup>();
    cg->setAlpha(0);
    cg->setInteractable(false);
    cg->setBlocksRaycasts(false);
    return cg;
}

// Painted once for the run: four small pictures that every game visit shows again.
std::shared_ptr<engine::Sprite> stampSprite(bool great, bool japanese) {
    static std::shared_ptr<engine::Sprite> cache[2][2];
    // The flags index as 0 or 1, so the great stamp in English sits in cache[1][0]; a slot stays
    // empty until its first request.
    auto& slot = cache[great][japanese];
    if (slot) return slot;
    auto texture = engine::Texture::fromImage(RewardArt::StampPicture(great, japanese));
    texture->setName(great ? "stamp_great" : "stamp");
    slot = engine::Sprite::create(texture, 100.f, texture->name());
    return slot;
}

struct StampPart {
    CanvasGroup* group;
    RectTransform* rect;
};

std::shared_ptr<engine::Sprite> pictureSprite(const engine::Image& picture, const char* name) {
    auto texture = engine::Texture::fromImage(picture);
    texture->setName(name);
    return engine::Sprite::create(texture, 100.f, name);
}

std::shared_ptr<engine::Sprite> captionSprite(bool japanese) {
    static std::shared_ptr<engine::Sprite> cache[2];
    auto& slot = cache[japanese];
    if (!slot) slot = pictureSprite(RewardArt::CaptionPicture(japanese), "mark_caption");
    return slot;
}

std::shared_ptr<engine::Sprite> burstSprite(int kind) {
    static std::shared_ptr<engine::Sprite> cache[RewardArt::kBurstKinds];
    // kind must not be negative, or the remainder would index before the array. Kinds 6 apart
    // share a slot, which fits the painter: it picks colour by kind % 6 and shape by parity, so 0
    // and 6 look the same.
    auto& slot = cache[kind % RewardArt::kBurstKinds];
    if (!slot) slot = pictureSprite(RewardArt::BurstPiece(kind), "stamp_burst");
    return slot;
}

StampPart stampPart(GameObject& parent, const char* name,
                    const std::shared_ptr<engine::Sprite>& sprite,
                    float size = RewardBuilder::kStampSize) {
    GameObject* obj = parent.createChild(name);
    RectTransform& rt = centred(*obj, size);
    auto* img = obj->addComponent<engine::ui::Image>();
    img->setSprite(sprite);
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return {hiddenGroup(*obj), &rt};
}

}  // namespace

// Sixteen pieces flying out all round, the stars a little farther than the confetti.
RewardBurst* buildBurst(GameObject& parent) {
    GameObject* root = parent.createChild("StampGreatBurst");
    centred(*root, RewardBuilder::kGreatStampSize);
    auto* burst = root->addComponent<RewardBurst>();
    constexpr int kPieces = 16;
    for (int i = 0; i < kPieces; ++i) {
        GameObject* obj = root->createChild("Piece" + std::to_string(i));
        const float size = i % 2 == 0 ? 116.f - 10.f * (i % 3) : 84.f;
        RectTransform& rt = centred(*obj, size);
        auto* img = obj->addComponent<engine::ui::Image>();
        img->setSprite(burstSprite(i % RewardArt::kBurstKinds));
        img->setRaycastTarget(false);
        const float a = (static_cast<float>(i) + 0.35f * (i % 3)) / kPieces * 2 * engine::kPi;
        const float reach = RewardBuilder::kGreatStampSize * (i % 2 == 0 ? 0.78f : 0.64f);
        RewardBurst::Piece piece;
        piece.rect = &rt;
        piece.group = hiddenGroup(*obj);
        piece.to = Vec2{std::cos(a), std::sin(a)} * reach;
        piece.spin = (i % 2 == 0 ? 1.f : -1.f) * (180.f + 40.f * (i % 4));
        burst->pieces.push_back(piece);
    }
    return burst;
}

Hanamaru* RewardBuilder::BuildHanamaru(GameObject& parent, bool japanese) {
    GameObject* root = parent.createChild("Hanamaru");
    centred(*root, kMarkSize);
    auto* player = root->addComponent<engine::ClipPlayer>();
    player->setPlayOnAwake(false);
    player->setLooping(false);  // holds the finished mark until the child goes on
    player->setClip(RewardArt::HanamaruClip());

    GameObject* imageObj = root->createChild("HanamaruRawImage");
    centred(*imageObj, kMarkSize);
    auto* raw = imageObj->addComponent<engine::ui::RawImage>();
    raw->setRaycastTarget(false);
    raw->setEnabled(false);
    player->setTarget(raw);

    // The clip draws its own flare; these are the authored slots of the mark, left at rest.
    GameObject* flare = root->createChild("Flare");
    auto& flareRT = centred(*flare, kMarkSize);
    GameObject* text = root->createChild("Text");
    auto& textRT = RectTransform::of(*text);
    textRT.setAnchoredPosition({0, -kMarkSize / 2});
    textRT.setSizeDelta({kMarkSize, 160});
    GameObject* captionObj = text->createChild("Caption");
    // 760 by 190 has the same 4:1 shape as the painted 640 by 160, so preserving the aspect leaves
    // no gap.
    centred(*captionObj, kCaptionWidth).setSizeDelta({kCaptionWidth, kCaptionHeight});
    auto* captionImg = captionObj->addComponent<engine::ui::Image>();
    captionImg->setSprite(captionSprite(japanese));
    captionImg->setPreserveAspect(true);
    captionImg->setRaycastTarget(false);

    auto* h = root->addComponent<Hanamaru>();
    h->videoPlayer = player;
    h->hanamaruRawImage = raw;
    h->flareCG = hiddenGroup(*flare);
    h->textCG = hiddenGroup(*text);
    h->flareRT = &flareRT;
    h->textRT = &textRT;
    // Shares the group and rect already given to the Hanamaru, so both components hold the same
    // alpha and position; a change in how one uses them affects the other.
    auto* caption = text->addComponent<MarkCaption>();
    caption->mark = raw;
    caption->group = h->textCG;
    caption->rect = &textRT;
    return h;
}

Stamp* RewardBuilder::BuildStamp(GameObject& parent, bool japanese) {
    GameObject* root = parent.createChild("Stamp");
    centred(*root, kStampSize);
    // The tilt is on the root, so both stamps, their echoes and the burst's flight directions turn
    // together.
    root->transform().setLocalEulerAngles({0, 0, kStampTilt});

    auto plain = stampSprite(false, japanese);
    auto great = stampSprite(true, japanese);
    // Creation order sets what covers what: each echo comes before its stamp, and the burst before
    // the great pair it flies out from under.
    StampPart after = stampPart(*root, "StampAfter", plain);
    StampPart main = stampPart(*root, "StampMain", plain);
    RewardBurst* burst = buildBurst(*root);
    StampPart greatAfter = stampPart(*root, "StampGreatAfter", great, kGreatStampSize);
    StampPart greatMain = stampPart(*root, "StampGreatMain", great, kGreatStampSize);

    auto* s = root->addComponent<Stamp>();
    s->mainCG = main.group;
    s->afterCG = after.group;
    s->mainRT = main.rect;
    s->afterRT = after.rect;
    s->mainGreatCG = greatMain.group;
    s->afterGreatCG = greatAfter.group;
    s->mainGreatRT = greatMain.rect;
    s->afterGreatRT = greatAfter.rect;
    s->greatBurst = burst;
    return s;
}

}  // namespace Tamsel::Quillo14
