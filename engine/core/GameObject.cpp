#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it hangs from.
    children_.clear();
    components_.clear();
    expireRefs();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    world_.noteChange();
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    if (!parentActive) return;
    if (on && world_.building())
        world_.queueTreeForBuild(this);
    else if (on)
        world_.activateTree(this);
    else
        world_.deactivateTree(this);
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

GameObject* GameObject::createChild(std::string name) {
    auto obj = std::make_unique<GameObject>(world_, std::move(name));
    GameObject* raw = obj.get();
    // The parent link and ownership are in place before the world hears of the object, so it can
    // already resolve its path, scene and active state.
    raw->parent_ = this;
    children_.push_back(std::move(obj));
    world_.onObjectCreated(raw);
    return raw;
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    world_.noteChange();
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    };
    Scene* oldScene = scene();
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots_);
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = oldScene ? oldScene : world_.activeScene();
        scene_->roots_.push_back(std::move(self));
    }
    bool nowActive = activeInHierarchy();
    if (world_.building() || wasActive == nowActive) return;
    if (nowActive)
        world_.activateTree(this);
    else
        world_.deactivateTree(this);
}

GameObject* GameObject::find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyRequested()) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

int GameObject::siblingIndex() const {
    // With neither parent nor scene this searches the object's own children, where it cannot be,
    // and so returns 0.
    const auto& v = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* v = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!v) return;
    auto it = std::find_if(v->begin(), v->end(), [&](auto& c) { return c.get() == this; });
    if (it == v->end()) return;
    // Among the others (this one taken out), the place asked for; the same place is no change,
    // so the kept walks of the trees stay.
    const size_t i = std::min(static_cast<size_t>(std::max(index, 0)), v->size() - 1);
    if (i == static_cast<size_t>(it - v->begin())) return;
    world_.noteChange();
    auto self = std::move(*it);
    v->erase(it);
    v->insert(v->begin() + static_cast<long>(i), std::move(self));
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before the world is notified, because the component reaches its world and
    // transform through it.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.onComponentAdded(raw);
}

}  // namespace engine
