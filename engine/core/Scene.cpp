/*
 * Owns a scene's root objects and hands out raw pointers only to those not yet marked for
 * destruction, so a dying root disappears from lookups before its memory is freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->destroyRequested()) out.push_back(r.get());
    return out;
}

GameObject* Scene::findRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroyRequested()) return r.get();
    return nullptr;
}

GameObject* Scene::createRoot(std::string name) {
    auto obj = std::make_unique<GameObject>(world_, std::move(name));
    GameObject* raw = obj.get();
    // World follows this pointer to find the owning root list when it destroys or moves the
    // object.
    raw->scene_ = this;
    roots_.push_back(std::move(obj));
    world_.onObjectCreated(raw);
    return raw;
}

}  // namespace engine
