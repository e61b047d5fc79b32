#include "app/scenes/SceneKit.h"

#include "app/scenes/art/DeferredPictures.h"
#include "app/ui/ButtonAnimation.h"
#include "app/ui/PicturesWhileShown.h"
#include "app/ui/UguiImageAdjuster.h"
#include "app/ui/UguiTextAdjuster.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tamsel::Quillo14::scenes {

engine::GameObject* rootCanvas(engine::GameObject* obj, engine::Camera* camera, int sortingOrder) {
    auto* canvas = obj->addComponent<engine::ui::Canvas>();
    canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    if (camera) canvas->setWorldCamera(camera);
    canvas->setSortingOrder(sortingOrder);
    auto* scaler = obj->addComponent<engine::ui::CanvasScaler>();
    scaler->setScreenMatchMode(engine::ui::ScreenMatchMode::Expand);
    obj->addComponent<engine::ui::GraphicRaycaster>();
    return obj;
}

void stretch(engine::ui::RectTransform& rt) {
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // means exactly as large as the parent.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
}

engine::GameObject* layer(engine::GameObject* parent, const std::string& name) {
    auto* obj = parent->createChild(name);
    stretch(engine::ui::RectTransform::of(*obj));
    obj->addComponent<engine::ui::Canvas>();
    obj->addComponent<engine::ui::CanvasGroup>();
    obj->addComponent<engine::ui::GraphicRaycaster>();
    return obj;
}

engine::ui::Image* image(engine::GameObject* parent, const std::string& name,
                         std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                         engine::Vec2 size, engine::Vec2 anchor) {
    auto* obj = parent->createChild(name);
    auto& rt = engine::ui::RectTransform::of(*obj);
    // Both anchors on one point make the size delta the rect's own size and the position an offset
    // from that point.
    rt.setAnchors(anchor, anchor);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    auto* img = obj->addComponent<engine::ui::Image>();
    img->setSprite(std::move(sprite));
    // Pictures let touches through to what lies below; whoever wants them blocked or taken turns
    // this on afterwards.
    img->setRaycastTarget(false);
    return img;
}

engine::GameObject* button(engine::GameObject* parent, const std::string& name,
                           std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                           engine::Vec2 size, std::function<void()> onClick, engine::Vec2 anchor) {
    auto* img = image(parent, name, std::move(sprite), pos, size, anchor);
    // image() has just turned this off, and without it the Button would get no presses.
    img->setRaycastTarget(true);
    return pressFeedback(&img->gameObject(), std::move(onClick));
}

engine::ui::Image* withEnglish(engine::ui::Image* img,
                               std::function<std::shared_ptr<engine::Sprite>()> english) {
    auto* adj = img->gameObject().addComponent<UguiImageAdjuster>();
    adj->dontChangeSize = true;
    adj->drawSpriteForEnglish = std::move(english);
    return img;
}

engine::GameObject* withEnglish(engine::GameObject* obj,
                                std::function<std::shared_ptr<engine::Sprite>()> english) {
    auto* adj = obj->addComponent<UguiImageAdjuster>();
    adj->dontChangeSize = true;
    adj->drawSpriteForEnglish = std::move(english);
    return obj;
}

engine::ui::Text* withEnglish(engine::ui::Text* text, const std::string& english) {
    // Compares with the text already showing, so set the Japanese words before calling this.
    if (english.empty() || english == text->text()) return text;
    text->gameObject().addComponent<UguiTextAdjuster>()->englishText = english;
    return text;
}

engine::GameObject* pressFeedback(engine::GameObject* obj, std::function<void()> action) {
    auto* b = obj->getComponent<engine::ui::Button>();
    // An existing Button is kept, but the animation and the click listener below are added on
    // every call, so call this once per object.
    if (!b) b = obj->addComponent<engine::ui::Button>();
    b->setTransition(engine::ui::ButtonTransition::None);  // the animation darkens the image
    auto* anim = obj->addComponent<Helper::Line::ButtonAnimation>();
    anim->callBackOnPush = true;
    anim->muteBtnSE = true;
    // With an empty action the button still animates on a press and runs nothing.
    if (action) anim->callBack.add(std::move(action));
    // The click listener holds a Ref instead of the bare pointer, so that it can test for the
    // animation before using it.
    engine::Ref<Helper::Line::ButtonAnimation> ref(anim);
    b->onClick.add([ref] {
        if (ref) ref->pushButton();
    });
    return obj;
}

std::vector<std::function<std::shared_ptr<engine::Sprite>()>> picturesWhileShown(
    engine::GameObject& root, art::DeferredPictures& deferred, engine::ui::CanvasGroup* layer) {
    std::vector<PicturesWhileShown::Picture> pictures;
    std::vector<std::function<std::shared_ptr<engine::Sprite>()>> paints;
    for (auto& r : deferred.take()) {
        paints.push_back(r.paint);
        pictures.push_back({std::move(r.standIn), std::move(r.paint)});
    }
    PicturesWhileShown::Adopt(root, layer, pictures);
    return paints;
}

}  // namespace Tamsel::Quillo14::scenes
