// Every screen on the three device presets, checked by object bounds: no interface object lies
// outside the visible area or over an interactive one (a button and what it carries), the
// pieces of every game lie inside the view, and the game's ground reaches every edge of it.
// Bounds are the opaque part of each picture, so a picture's clear margin counts for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../title/TitleFixture.h"
#include "app/core/GameController.h"
#include "app/core/TitleController.h"
#include "app/games/Draggable.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/Scenes.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Scenery: pictures that lie behind everything on purpose and may run off the screen's edges.
const std::vector<std::string> kScenery = {"Sky", "Hills",    "Cloud1", "Cloud2",
                                           "Sun", "Backdrop", "Veil",   "Dim"};

struct Item {
    const GameObject* object = nullptr;
    std::string path;
    Rect box;        // screen pixels, origin bottom-left
    int group = -1;  // the interactive object it belongs to, or -1
};

std::string pathOf(const GameObject* o) {
    std::string p = o->name();
    for (const GameObject* a = o->parent(); a; a = a->parent()) p = a->name() + "/" + p;
    return p;
}

bool visible(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const GameObject* a = &o; a; a = a->parent())
        if (auto* cg = a->getComponent<engine::ui::CanvasGroup>())
            if (cg->alpha() <= 0.01f) return false;
    return true;
}

// The sprite's opaque part as a share of its rect (x, y from the bottom-left), once per sprite.
Rect opaqueShare(const engine::Sprite& s) {
    const auto& tex = s.texture();
    const Rect r = s.rect();
    if (!tex || r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    const int left = static_cast<int>(r.x), bottom = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            // Texture rows run from the top; the sprite's y from the bottom.
            if (tex->pixel(left + x, tex->height() - 1 - (bottom + y)).a > 0.5f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {static_cast<float>(x0) / w, static_cast<float>(y0) / h,
            static_cast<float>(x1 - x0 + 2) / w, static_cast<float>(y1 - y0 + 2) / h};
}

Rect within(const Rect& box, const Rect& share) {
    return {box.x + share.x * box.width, box.y + share.y * box.height, share.width * box.width,
            share.height * box.height};
}

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.f;
}

bool inside(const Rect& box, const Rect& area, float slack = 1) {
    return box.x >= area.x - slack && box.y >= area.y - slack &&
           box.xMax() <= area.xMax() + slack && box.yMax() <= area.yMax() + slack;
}

// The interface of a screen: what is drawn under `root`, each with its interactive group.
std::vector<Item> interfaceOf(GameObject& root) {
    std::vector<Item> items;
    std::vector<const GameObject*> groups;
    std::function<void(GameObject&, int)> walk = [&](GameObject& o, int group) {
        if (!visible(o)) return;
        if (std::find(kScenery.begin(), kScenery.end(), o.name()) != kScenery.end()) return;
        if (auto* b = o.getComponent<engine::ui::Button>(); b && b->isInteractable()) {
            groups.push_back(&o);
            group = static_cast<int>(groups.size()) - 1;
        }
        Rect box{};
        bool drawn = false;
        if (auto* img = o.getComponent<engine::ui::Image>();
            img && img->enabled() && img->sprite()) {
            const Rect rect = img->rectTransform().rect();
            const Rect draw = img->drawRect();
            const Rect screen = img->rectTransform().screenRect();
            const Rect drawShare{(draw.x - rect.x) / rect.width, (draw.y - rect.y) / rect.height,
                                 draw.width / rect.width, draw.height / rect.height};
            box = within(within(screen, drawShare), opaqueShare(*img->sprite()));
            drawn = box.width > 0;
        } else if (auto* t = o.getComponent<engine::ui::Text>();
                   t && t->enabled() && !t->text().empty()) {
            // The lines as laid out in the rect, not the whole rect.
            box = t->rectTransform().screenRect();
            const Rect rect = t->rectTransform().rect();
            auto font = engine::Font::load(t->font(), t->fontSize());
            if (font->valid() && t->alignment() == engine::ui::TextAnchor::MiddleCenter &&
                rect.width > 0 && rect.height > 0) {
                const Vec2 size = font->measure(t->text(), static_cast<int>(rect.width));
                const float w = std::min(size.x / rect.width, 1.f);
                const float h = std::min(size.y / rect.height, 1.f);
                box = within(box, {(1 - w) / 2, (1 - h) / 2, w, h});
            }
            drawn = true;
        }
        if (drawn) items.push_back({&o, pathOf(&o), box, group});
        for (const auto& c : o.children()) walk(*c, group);
    };
    walk(root, -1);
    return items;
}

void expectTidy(GameObject& root, Vec2 screen, Rect safe, const std::string& where) {
    const std::vector<Item> items = interfaceOf(root);
    ASSERT_FALSE(items.empty()) << where;
    const Rect full{0, 0, screen.x, screen.y};
    for (const Item& a : items) {
        // What a child touches lies where a finger reaches; nothing else is cut by an edge.
        EXPECT_TRUE(inside(a.box, a.group >= 0 ? safe : full))
            << where << ": " << a.path << " at " << a.box.x << "," << a.box.y << " " << a.box.width
            << "x" << a.box.height;
        if (a.group < 0) continue;
        for (const Item& b : items) {
            // What a button lies on (its panel, its card) is no other interface object.
            bool below = false;
            for (const GameObject* up = a.object->parent(); up && !below; up = up->parent())
                below = up == b.object;
            if (b.group == a.group || below) continue;
            EXPECT_LT(overlap(a.box, b.box), 4.f) << where << ": " << b.path << " over " << a.path;
        }
    }
}

struct Preset {
    const char* name;
    const char* language;
};
const Preset kPresets[] = {
    {"phone", "Japanese"}, {"phone-16x9", "Japanese"}, {"tablet", "English"}};

class Layout : public ::testing::TestWithParam<Preset> {};

TEST_P(Layout, TitleAndGameSelectKeepTheirButtonsClearAndInside) {
    TitleFixture t({.preset = GetParam().name,
                    .language = GetParam().language,
                    .pictures = 1,
                    .adClient = true});
    ASSERT_TRUE(t.toTitle());
    t.app.advance(1.0);
    const engine::DeviceProfile& d = engine::Device::profile();
    const Vec2 screen{static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
    const Rect safe = d.safeArea;
    expectTidy(*t.obj("TitleController/Canvas/CanvasTitle"), screen, safe, "title");

    t.tap("TitleController/Canvas/CanvasTitle/ButtonStart");
    ASSERT_TRUE(
        t.app.runUntil([&] { return t.title()->screen() == TitleFixture::Screen::GameSelect; }));
    t.app.advance(0.8);
    // The character at its largest: it still covers no tile.
    auto& figures = t.title()->GameSelectGlowthes;
    ASSERT_EQ(figures.size(), 8u);
    for (size_t i = 0; i < figures.size(); ++i) figures[i]->setActive(i == 7);
    t.app.step();
    expectTidy(*t.obj("TitleController/Canvas/CanvasGameSelect"), screen, safe, "game select");

    // The album's frame stays above the banner band.
    t.tap("TitleController/Canvas/CanvasGameSelect/ButtonBack");
    t.app.advance(1.5);
    t.tap("TitleController/Canvas/CanvasTitle/ButtonHighlight");
    t.app.advance(1.2);
    GameObject* frame = t.obj("TitleController/Canvas/CanvasHighlight/FitArea/Frame");
    ASSERT_NE(frame, nullptr);
    auto* gm = t.app.manager();
    const float bandTop = gm->fitRectAnchorMin.y * screen.y;
    EXPECT_GE(engine::ui::RectTransform::of(*frame).screenRect().y, bandTop - 1);
    expectTidy(*t.obj("TitleController/Canvas/CanvasHighlight"), screen, safe, "album");
}

TEST_P(Layout, EveryGameKeepsItsButtonsAndPiecesInsideItsGround) {
    TitleFixture t({.preset = GetParam().name, .language = GetParam().language, .adClient = true});
    ASSERT_TRUE(t.toTitle());
    const engine::DeviceProfile& d = engine::Device::profile();
    const Vec2 screen{static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
    for (const auto& row : Tamsel::Quillo14::GameCatalog::games()) {
        const std::string game = row.scene;
        SCOPED_TRACE(game);
        t.app.manager()->GoToGame(game);
        ASSERT_TRUE(t.app.runUntil([&] { return t.app.world->sceneByName(game) != nullptr; }, 10));
        t.app.advance(2.5);
        engine::Scene* scene = t.app.world->sceneByName(game);
        ASSERT_NE(scene, nullptr);
        GameObject* canvas = scene->findRoot("GameController")->find("Canvas/FitArea");
        ASSERT_NE(canvas, nullptr);
        expectTidy(*canvas, screen, d.safeArea, game);

        // The view: the main camera's world rectangle.
        engine::Camera& cam = *t.app.manager()->mainCamera;
        const engine::Vec3 lo = cam.screenToWorldPoint({0, 0, 0});
        const engine::Vec3 hi = cam.screenToWorldPoint({screen.x, screen.y, 0});
        const Rect view{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // The ground (the first root, drawn below everything) covers it all.
        std::vector<Rect> ground;
        for (const char* name : {"Background", "Table"})
            if (GameObject* bg = scene->findRoot(name)) {
                std::function<void(GameObject&)> add = [&](GameObject& o) {
                    if (auto* r = o.getComponent<engine::SpriteRenderer>())
                        ground.push_back(r->bounds());
                    for (const auto& c : o.children()) add(*c);
                };
                add(*bg);
            }
        ASSERT_FALSE(ground.empty());
        for (float fx : {0.f, 0.5f, 1.f})
            for (float fy : {0.f, 0.5f, 1.f}) {
                const Vec2 p{view.x + fx * view.width * 0.999f + 0.0005f * view.width,
                             view.y + fy * view.height * 0.999f + 0.0005f * view.height};
                EXPECT_TRUE(std::any_of(ground.begin(), ground.end(),
                                        [&](const Rect& g) { return g.contains(p); }))
                    << "no ground at the view's edge " << fx << "," << fy;
            }
        // Every piece waiting for the child lies wholly in the view (the sticker strip scrolls
        // behind its window on purpose).
        for (auto* piece : t.app.world->findObjectsOfType<Tamsel::Quillo14::Draggable>()) {
            if (pathOf(&piece->gameObject()).find("ColorPallet") != std::string::npos) continue;
            if (auto* r = piece->gameObject().getComponent<engine::SpriteRenderer>()) {
                EXPECT_TRUE(inside(r->bounds(), view, 0.01f)) << pathOf(&piece->gameObject());
            }
        }
        t.app.manager()->BackToTitle(0);
        ASSERT_TRUE(t.app.runUntil([&] { return t.app.world->sceneByName(game) == nullptr; }, 10));
        t.app.advance(1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, Layout, ::testing::ValuesIn(kPresets), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

}  // namespace
