/*
 * Draws ads as UI objects under one overlay canvas and keeps a map from id to view. addBanner and
 * present build a view and return its id, and remove destroys it; 0 means nothing was created. At
 * most one full-screen ad is up at a time, tracked in full_: present fills it, update reveals its
 * close button after the delay, and a tap runs closeFullScreen, which removes the view and then
 * calls the owner's callback. awake must have built the canvas before anything can be shown.
 */
#include "sdk/ads/AdViewLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SdkCore.h"

namespace sdk::ads {
namespace {
using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

Color rgb(uint32_t v) {
    return Color::rgb(static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                      static_cast<int>(v & 255));
}

// Black or white, whichever reads better on `v`.
Color onColour(uint32_t v) {
    // Weighted brightness from 0 to 255. White gives 255 and gets dark text; 0x1A73E8 gives about
    // 102 and gets white.
    float l = 0.299f * ((v >> 16) & 255) + 0.587f * ((v >> 8) & 255) + 0.114f * (v & 255);
    return l > 150 ? Color::rgb(32, 33, 36) : Color::white();
}

RectTransform& place(engine::GameObject* obj, Vec2 aMin, Vec2 aMax, Vec2 offMin, Vec2 offMax) {
    auto& rt = RectTransform::of(*obj);
    rt.setAnchors(aMin, aMax);
    rt.setOffsetMin(offMin);
    rt.setOffsetMax(offMax);
    return rt;
}

engine::ui::Image* box(engine::GameObject* parent, const char* name, Color c, bool blocks) {
    auto* obj = parent->createChild(name);
    auto* img = obj->addComponent<engine::ui::Image>();
    img->setColor(c);
    img->setRaycastTarget(blocks);
    return img;
}

engine::ui::Text* label(engine::GameObject* parent, const char* name, const std::string& text,
                        int size, Color c, engine::ui::TextAnchor align) {
    auto* obj = parent->createChild(name);
    auto* t = obj->addComponent<engine::ui::Text>();
    t->setText(text);
    // Callers derive the size from the view's height and truncate it, so a view 3 px high would
    // ask for size 0 without this floor.
    t->setFontSize(std::max(1, size));
    t->setColor(c);
    t->setAlignment(align);
    t->setVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);
    t->setRaycastTarget(false);
    return t;
}

// The small "Test Ad" tag test creatives carry, in the upper-left corner of `parent`.
void testBadge(engine::GameObject* parent, float h) {
    auto* badge = box(parent, "TestAdBadge", Color::rgb(255, 255, 255, 230), false);
    // Both anchors sit on the parent's upper-left corner, so y offsets are negative. With h = 100
    // the badge runs from x 10 to 190 and from 8 to 42 px below the top edge.
    place(&badge->gameObject(), {0, 1}, {0, 1}, {h * 0.1f, -h * 0.42f}, {h * 1.9f, -h * 0.08f});
    auto* t = label(&badge->gameObject(), "Label", "Test Ad", static_cast<int>(h * 0.22f),
                    Color::rgb(26, 115, 232), engine::ui::TextAnchor::MiddleCenter);
    place(&t->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
}
}  // namespace

void AdViewLayer::awake() {
    auto* obj = gameObject().createChild("Overlay");
    auto* canvas = obj->addComponent<engine::ui::Canvas>();
    canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(kSortingOrder);
    // At scale 1 canvas units are screen pixels, the unit in which addBanner and present compute
    // their layout.
    canvas->setScaleFactor(1);
    obj->addComponent<engine::ui::GraphicRaycaster>();
    root_ = obj;
}

int AdViewLayer::addBanner(const AdCreative& creative, Vec2 sizePx, bool visible) {
    auto* root = root_.get();
    // Null until awake has run or once the overlay is gone. The returned 0 is never a real id,
    // because nextId_ starts at 1, so passing it to setVisible or remove does nothing.
    if (!root) return 0;
    const ScreenInfo s = MobileAds::Screen();
    int id = nextId_++;
    auto* view = root->createChild("Banner" + std::to_string(id));
    auto& rt = RectTransform::of(*view);
    rt.setAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the bottom edge, so the position below centres the banner and
    // rests it on the bottom of the safe area.
    rt.setPivot({0.5f, 0});
    rt.setSizeDelta(sizePx);
    rt.setAnchoredPosition({s.safeArea.x + s.safeArea.width / 2, s.safeArea.y});
    const float h = sizePx.y;
    // The background is the one part of the banner that takes touches, which stops them from
    // reaching the app underneath.
    auto* bg = box(view, "Background", rgb(creative.background), true);
    place(&bg->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* stripe = box(view, "Accent", rgb(creative.accent), false);
    place(&stripe->gameObject(), {0, 0}, {0, 1}, {0, 0}, {h * 0.12f, 0});
    auto* headline = label(view, "Headline", creative.headline, static_cast<int>(h * 0.3f),
                           onColour(creative.background), engine::ui::TextAnchor::MiddleCenter);
    // Upper half of the banner, with the body in the lower half. For h = 100 the text keeps 30 px
    // clear on both sides, which also clears the 12 px accent stripe.
    place(&headline->gameObject(), {0, 0.5f}, {1, 1}, {h * 0.3f, 0}, {-h * 0.3f, -h * 0.04f});
    auto* body = label(view, "Body", creative.body, static_cast<int>(h * 0.19f),
                       onColour(creative.background), engine::ui::TextAnchor::MiddleCenter);
    place(&body->gameObject(), {0, 0}, {1, 0.5f}, {h * 0.3f, h * 0.06f}, {-h * 0.3f, 0});
    if (creative.test) testBadge(view, h);
    view->setActive(visible);
    views_[id] = view;
    return id;
}

void AdViewLayer::setVisible(int id, bool visible) {
    auto it = views_.find(id);
    if (it != views_.end())
        if (auto* v = it->second.get()) v->setActive(visible);
}

void AdViewLayer::remove(int id) {
    auto it = views_.find(id);
    if (it == views_.end()) return;
    // The view may already have been destroyed elsewhere; its map entry is dropped either way.
    if (auto* v = it->second.get()) world().destroy(v);
    views_.erase(it);
    // Frees the full-screen slot, so present accepts another ad. The stored callback is discarded
    // without being run.
    if (full_.id == id) full_ = {};
}

int AdViewLayer::present(const AdCreative& creative, std::function<void()> onClosed) {
    auto* root = root_.get();
    // Refuses a second full-screen ad while one is up; the caller sees 0 and its callback is not
    // kept.
    if (!root || full_.id) return 0;
    const ScreenInfo s = MobileAds::Screen();
    // Layout unit, a tenth of the shorter screen side. On a 1080 x 1920 screen it is 108, which
    // makes the headline size 97 and the close button about 119 px square.
    const float unit = std::min(s.width, s.height) / 10.f;
    int id = nextId_++;
    auto* view = root->createChild("FullScreen" + std::to_string(id));
    place(view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Covers the whole screen, also outside the safe area, and blocks touches there; the card on
    // top does not need to.
    auto* bg = box(view, "Background", rgb(creative.background), true);
    place(&bg->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The card inside the safe area.
    auto* card = box(view, "Card", Color::white(), false);
    const engine::Rect& sa = s.safeArea;
    place(&card->gameObject(), {0, 0}, {0, 0}, {sa.x + unit * 0.6f, sa.y + sa.height * 0.25f},
          {sa.x + sa.width - unit * 0.6f, sa.y + sa.height * 0.7f});
    auto* stripe = box(&card->gameObject(), "Accent", rgb(creative.accent), false);
    place(&stripe->gameObject(), {0, 1}, {1, 1}, {0, -unit * 0.5f}, {0, 0});
    auto* headline =
        label(&card->gameObject(), "Headline", creative.headline, static_cast<int>(unit * 0.9f),
              Color::rgb(32, 33, 36), engine::ui::TextAnchor::MiddleCenter);
    place(&headline->gameObject(), {0, 0.5f}, {1, 0.9f}, {unit * 0.4f, 0}, {-unit * 0.4f, 0});
    auto* body = label(&card->gameObject(), "Body", creative.body, static_cast<int>(unit * 0.45f),
                       Color::rgb(95, 99, 104), engine::ui::TextAnchor::UpperCenter);
    place(&body->gameObject(), {0, 0.1f}, {1, 0.5f}, {unit * 0.5f, 0}, {-unit * 0.5f, 0});
    auto* by = label(view, "Advertiser", creative.advertiser, static_cast<int>(unit * 0.4f),
                     onColour(creative.background), engine::ui::TextAnchor::MiddleCenter);
    place(&by->gameObject(), {0, 0}, {0, 0}, {sa.x, sa.y + sa.height * 0.15f},
          {sa.x + sa.width, sa.y + sa.height * 0.22f});
    if (creative.test) {
        // Inside the safe area, clear of the notch.
        auto* safe = view->createChild("SafeArea");
        place(safe, {0, 0}, {0, 0}, {sa.x, sa.y}, {sa.x + sa.width, sa.y + sa.height});
        testBadge(safe, unit * 2.2f);
    }
    // The close button, in the upper-right corner of the safe area, once the ad has shown a while.
    auto* close = box(view, "CloseButton", Color::rgb(32, 33, 36, 200), true);
    place(&close->gameObject(), {0, 0}, {0, 0},
          {sa.x + sa.width - unit * 1.4f, sa.y + sa.height - unit * 1.4f},
          {sa.x + sa.width - unit * 0.3f, sa.y + sa.height - unit * 0.3f});
    auto* x = label(&close->gameObject(), "X", "\xC3\x97", static_cast<int>(unit * 0.8f),
                    Color::white(), engine::ui::TextAnchor::MiddleCenter);
    place(&x->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* button = close->gameObject().addComponent<engine::ui::Button>();
    // A checked reference and not a bare this, so a click after the layer has gone does nothing.
    engine::Ref<AdViewLayer> self(this);
    button->onClick.add([self] {
        if (self) self->closeFullScreen();
    });
    // Starts hidden; closeButton returns null and the ad cannot be tapped away until update
    // activates it.
    close->gameObject().setActive(false);
    views_[id] = view;
    full_ = {id, world().time().unscaledTime, &close->gameObject(), std::move(onClosed)};
    return id;
}

bool AdViewLayer::presenting() const {
    return full_.id != 0;
}

engine::GameObject* AdViewLayer::closeButton() const {
    auto* c = full_.close.get();
    return c && c->activeSelf() ? c : nullptr;
}

void AdViewLayer::closeFullScreen() {
    if (!full_.id) return;
    // Taken out first because remove clears full_ and the callback with it. It runs last, when the
    // slot is free again, so it may present another ad straight away.
    auto onClosed = std::move(full_.onClosed);
    remove(full_.id);
    full_ = {};
    if (onClosed) onClosed();
}

void AdViewLayer::update() {
    if (!full_.id) return;
    auto* c = full_.close.get();
    // An ad shown at 10.0 s gets its button on the first update at or after 13.0 s.
    if (c && !c->activeSelf() && world().time().unscaledTime - full_.shownAt >= kCloseButtonDelay)
        c->setActive(true);
}

void AdViewLayer::onDestroy() {
    // The world is going: the SDK cannot show anything any more.
    if (core_) {
        // Detaching comes first, so work finishing on the SDK's threads is no longer posted to the
        // dying world. The global core is shut down only if it is still the one this layer belongs
        // to.
        core_->detachWorld();
        if (MobileAds::Core().get() == core_) MobileAds::Shutdown();
    }
    core_ = nullptr;
}

}  // namespace sdk::ads
