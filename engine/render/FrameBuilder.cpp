#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
bool usable(const Component* c) {
    return c->enabled() && !c->destroyRequested();
}
bool culled(const Camera& camera, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer < 0 || layer > 31 || (camera.cullingMask() & (1u << layer)) == 0;
}
}  // namespace

void FrameGatherer::gather(World& world) {
    bool resort = false;
    if (walked_ != world.structureVersion()) {
        resort = true;
        cameraOrderWalked_.clear();
        groups_.assign(1, {});
        masks_.clear();
        hierarchy_ = 0;
        world.forEachRoot([&](GameObject* root) { visit(root, 0); });
        walked_ = world.structureVersion();
    }
    cameras_.clear();
    drawList_.clear();
    cameraOrder_ = cameraOrderWalked_;
    std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(), [](auto& a, auto& b) {
        bool ta = a.first->targetTexture() != nullptr, tb = b.first->targetTexture() != nullptr;
        if (ta != tb) return ta;
        if (a.first->depth() != b.first->depth()) return a.first->depth() < b.first->depth();
        return a.second < b.second;
    });
    for (auto& [c, h] : cameraOrder_) cameras_.push_back(c);

    for (auto& g : groups_) {
        // Orders and depths as they are now: they move without the trees changing. The
        // hierarchy index breaks every tie, so a group whose keys all stayed is in order still
        // (a drag asks on every pointer move).
        bool changed = resort;
        for (Node& n : g.children) {
            const int order =
                n.renderer ? n.renderer->sortingOrder() : n.sortingGroup->sortingOrder();
            const float z = n.object->transform().position().z;
            // Compared by bits: a NaN depth that stays is no change.
            changed = changed || order != n.order || std::memcmp(&z, &n.z, sizeof z) != 0;
            n.order = order;
            n.z = z;
        }
        if (!changed) continue;
        std::stable_sort(g.children.begin(), g.children.end(), [](const Node& a, const Node& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // farther from the camera first
            return a.hierarchy < b.hierarchy;
        });
    }
    flatten(0, nullptr);
}

void FrameGatherer::visit(GameObject* obj, int group) {
    if (!obj->activeSelf() || obj->destroyRequested()) return;
    const int here = hierarchy_++;
    for (auto& comp : obj->components()) {
        auto* sg = dynamic_cast<SortingGroup*>(comp.get());
        if (!sg || !usable(sg)) continue;
        int g = static_cast<int>(groups_.size());
        groups_.push_back({});
        groups_[group].children.push_back({0, 0, here, nullptr, g, sg, obj});
        group = g;
        break;  // one group per object
    }
    for (auto& comp : obj->components()) {
        Component* c = comp.get();
        if (!usable(c)) continue;
        if (auto* r = dynamic_cast<SpriteRenderer*>(c)) {
            // Whether it has a picture is asked each frame: a sprite is set without the
            // trees changing.
            groups_[group].children.push_back({0, 0, hierarchy_++, r, -1, nullptr, obj});
        } else if (auto* m = dynamic_cast<SpriteMask*>(c)) {
            masks_.push_back({m, group});
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            cameraOrderWalked_.push_back({cam, here});
        }
    }
    for (auto& child : obj->children()) visit(child.get(), group);
}

void FrameGatherer::flatten(int group, const int* topOrder) {
    for (const Node& n : groups_[group].children) {
        if (n.renderer) {
            if (n.renderer->sprite() && n.renderer->sprite()->texture())
                drawList_.push_back({n.renderer, group, topOrder ? *topOrder : n.order});
        } else {
            flatten(n.group, topOrder ? topOrder : &n.order);
        }
    }
}

const Stencil& FrameGatherer::stencilFor(int scope, Camera& camera, const Affine2& view,
                                         Rasterizer& r,
                                         std::vector<std::unique_ptr<Stencil>>& pool) {
    const int w = r.width(), h = r.height();
    for (auto& [s, st] : stencils_)
        if (s == scope) return *st;
    if (pool.size() <= stencils_.size()) pool.push_back(std::make_unique<Stencil>());
    Stencil* st = pool[stencils_.size()].get();
    // Cleared and written in draw order, like the draws that test it.
    if (st->width() != w || st->height() != h)
        st->resize(w, h);
    else
        r.clearStencil(*st);
    for (const Mask& m : masks_) {
        if (m.scope != 0 && m.scope != scope) continue;
        if (!m.mask->sprite() || !m.mask->sprite()->texture()) continue;
        if (culled(camera, m.mask->layer())) continue;
        const Sprite& sp = *m.mask->sprite();
        const Rect src = sp.textureRectTopLeft();
        // Source pixels (t down) → the mask's unit square (v up) → world → target pixels.
        const Affine2 srcToUnit{1.f / src.width, 0, 0, -1.f / src.height, 0, 1};
        r.markMask(*st, *sp.texture(), src, view * m.mask->localToWorld() * srcToUnit,
                   m.mask->alphaCutoff());
    }
    stencils_.push_back({scope, st});
    return *st;
}

void FrameGatherer::drawWorld(Camera& camera, Rasterizer& r, bool screen) {
    stencils_.clear();
    if (!camera.drawsWorld()) return;
    const int w = r.width(), h = r.height();
    const Affine2 view = camera.worldToPixels(w, h);
    // Recorded draws keep a pointer to their stencil until they are rasterized, so the screen's
    // must not be overwritten by an off-screen camera.
    auto& pool = screen ? screenStencils_ : stencilPool_;
    for (const Item& item : drawList_) {
        SpriteRenderer& sr = *item.renderer;
        if (culled(camera, sr.layer())) continue;
        const Sprite& sp = *sr.sprite();
        const Rect src = sp.textureRectTopLeft();
        // Also keeps the divisions below from dividing by zero.
        if (src.width <= 0 || src.height <= 0) continue;
        // Flips the vertical axis, v = 1 - t / height: in a 100 × 50 rect, pixel (50, 0) goes to
        // (0.5, 1) and (50, 50) to (0.5, 0).
        const Affine2 srcToUnit{1.f / src.width, 0, 0, -1.f / src.height, 0, 1};
        const Affine2 map = view * sr.localToWorld() * srcToUnit;
        switch (sr.maskInteraction()) {
            case SpriteMaskInteraction::None:
                r.setStencil(nullptr, StencilTest::None);
                break;
            case SpriteMaskInteraction::VisibleInsideMask:
                // stencilFor() runs before drawTexture(), so the marks are recorded ahead of the
                // first draw that tests them.
                r.setFrameStencil(&stencilFor(item.scope, camera, view, r, pool),
                                  StencilTest::Inside);
                break;
            case SpriteMaskInteraction::VisibleOutsideMask:
                r.setFrameStencil(&stencilFor(item.scope, camera, view, r, pool),
                                  StencilTest::Outside);
                break;
        }
        r.drawTexture(*sp.texture(), src, map, sr.color());
    }
    r.setStencil(nullptr, StencilTest::None);
    // The stencils are reused by the next camera drawn (one drawn from a pass, too); the
    // screen's are its own and used in draw order.
    if (!stencils_.empty() && !screen) r.flush();
    stencils_.clear();
}

}  // namespace engine
