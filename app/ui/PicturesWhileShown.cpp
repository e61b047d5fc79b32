#include "app/ui/PicturesWhileShown.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Tamsel::Quillo14 {

PicturesWhileShown* PicturesWhileShown::Adopt(engine::GameObject& root,
                                              engine::ui::CanvasGroup* layer,
                                              const std::vector<Picture>& pictures) {
    std::unordered_map<const engine::Sprite*, const Picture*> byStandIn;
    for (const Picture& p : pictures)
        if (p.standIn && p.paint) byStandIn.emplace(p.standIn.get(), &p);
    std::vector<engine::ui::Image*> images;
    root.getComponentsInChildren(images, true);
    std::vector<Entry> entries;
    std::unordered_set<const engine::Sprite*> used;
    for (engine::ui::Image* img : images) {
        auto it = byStandIn.find(img->sprite().get());
        if (it == byStandIn.end()) continue;
        entries.push_back({img, it->second->standIn, it->second->paint});
        used.insert(it->first);
    }
    if (used.size() < byStandIn.size())
        // A stand-in kept somewhere else would stay blank: a builder's fault, loud in tests.
        engine::Log::error("PicturesWhileShown: {} of {} pictures under '{}' are on no image",
                           byStandIn.size() - used.size(), byStandIn.size(), root.name());
    if (entries.empty()) return nullptr;
    auto* self = root.addComponent<PicturesWhileShown>();
    self->layer = layer;
    self->entries_ = std::move(entries);
    return self;
}

std::vector<std::function<std::shared_ptr<engine::Sprite>()>> PicturesWhileShown::paints() const {
    std::vector<std::function<std::shared_ptr<engine::Sprite>()>> out;
    for (const Entry& e : entries_) out.push_back(e.paint);
    return out;
}

void PicturesWhileShown::prepare() {
    if (!holding_) acquire();
    waiting_ = true;
}

void PicturesWhileShown::keep() {
    if (!holding_) acquire();
    kept_ = true;
}

void PicturesWhileShown::lateUpdate() {
    const engine::ui::CanvasGroup* group = layer.get();
    const bool seen = !group || group->alpha() > 0;
    if (seen) waiting_ = false;
    if (seen && !holding_)
        acquire();
    else if (!seen && holding_ && !waiting_ && !kept_)
        release();
}

void PicturesWhileShown::onDisable() {
    if (holding_ && !waiting_ && !kept_) release();
}

void PicturesWhileShown::acquire() {
    holding_ = true;
    for (Entry& e : entries_) {
        engine::ui::Image* img = e.image.get();
        // An image that shows something else by now (set by its own code) is left as it is.
        if (!img || img->sprite() != e.standIn) continue;
        auto sprite = e.paint();
        if (!sprite) continue;
        e.given = sprite.get();
        img->setSprite(std::move(sprite));
    }
}

void PicturesWhileShown::release() {
    holding_ = false;
    for (Entry& e : entries_) {
        engine::ui::Image* img = e.image.get();
        if (img && e.given && img->sprite().get() == e.given) img->setSprite(e.standIn);
        e.given = nullptr;
    }
}

}  // namespace Tamsel::Quillo14
