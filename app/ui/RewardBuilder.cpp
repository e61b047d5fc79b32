#include "app/ui/RewardBuilder.h"

#include <memory>

#include "app/ui/Hanamaru.h"
#include "app/ui/RewardArt.h"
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
    auto* cg = obj.addComponent<CanvasGroup>();
    cg->setAlpha(0);
    cg->setInteractable(false);
    cg->setBlocksRaycasts(false);
    return cg;
}

// Painted once for the run: four small pictures that every game visit shows again.
std::shared_ptr<engine::Sprite> stampSprite(bool great, bool japanese) {
    static std::shared_ptr<engine::Sprite> cache[2][2];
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

StampPart stampPart(GameObject& parent, const char* name,
                    const std::shared_ptr<engine::Sprite>& sprite) {
    GameObject* obj = parent.createChild(name);
    RectTransform& rt = centred(*obj, RewardBuilder::kStampSize);
    auto* img = obj->addComponent<engine::ui::Image>();
    img->setSprite(sprite);
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return {hiddenGroup(*obj), &rt};
}

}  // namespace

Hanamaru* RewardBuilder::BuildHanamaru(GameObject& parent) {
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

    auto* h = root->addComponent<Hanamaru>();
    h->videoPlayer = player;
    h->hanamaruRawImage = raw;
    h->flareCG = hiddenGroup(*flare);
    h->textCG = hiddenGroup(*text);
    h->flareRT = &flareRT;
    h->textRT = &textRT;
    return h;
}

Stamp* RewardBuilder::BuildStamp(GameObject& parent, bool japanese) {
    GameObject* root = parent.createChild("Stamp");
    centred(*root, kStampSize);
    root->transform().setLocalEulerAngles({0, 0, kStampTilt});

    auto plain = stampSprite(false, japanese);
    auto great = stampSprite(true, japanese);
    StampPart after = stampPart(*root, "StampAfter", plain);
    StampPart main = stampPart(*root, "StampMain", plain);
    StampPart greatAfter = stampPart(*root, "StampGreatAfter", great);
    StampPart greatMain = stampPart(*root, "StampGreatMain", great);

    auto* s = root->addComponent<Stamp>();
    s->mainCG = main.group;
    s->afterCG = after.group;
    s->mainRT = main.rect;
    s->afterRT = after.rect;
    s->mainGreatCG = greatMain.group;
    s->afterGreatCG = greatAfter.group;
    s->mainGreatRT = greatMain.rect;
    s->afterGreatRT = greatAfter.rect;
    return s;
}

}  // namespace Tamsel::Quillo14
