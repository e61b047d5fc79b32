#include "engine/ui/CanvasGroup.h"

#include "engine/core/World.h"

namespace engine::ui {

void CanvasGroup::setAlpha(float a) {
    a = clamp01(a);
    if (a != alpha_) world().noteLookChange();  // the draw order carries the alphas
    alpha_ = a;
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (on != ignoreParentGroups_) world().noteLookChange();
    ignoreParentGroups_ = on;
}

namespace {

// Calls fn for every enabled group from the object upward, until a group ignores its parents
// (that one included) or fn returns false. Nested canvases do not end the walk: a group hides
// or blocks everything below it.
template <class Fn>
void walkGroups(const GameObject& obj, Fn fn) {
    for (const GameObject* g = &obj; g; g = g->parent()) {
        for (auto& c : g->components()) {
            if (c->destroyRequested()) continue;
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!fn(*group) || group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& obj) {
    float a = 1;
    walkGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::groupsAllowInteraction(const GameObject& obj) {
    bool allowed = true;
    walkGroups(obj, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::groupsAllowRaycast(const GameObject& obj) {
    bool allowed = true;
    walkGroups(obj, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

}  // namespace engine::ui
