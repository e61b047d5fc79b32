#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World::World(Clock* clock, WallClock* wall) {
    if (!clock) {
        ownClock_ = std::make_unique<VirtualClock>();
        virtualClock_ = ownClock_.get();
        clock = virtualClock_;
    } else {
        virtualClock_ = dynamic_cast<VirtualClock*>(clock);
    }
    clock_ = clock;
    if (!wall) {
        ownWall_ = virtualClock_
                       ? std::make_unique<WallClock>(std::chrono::system_clock::now(), clock_)
                       : std::make_unique<WallClock>();
        wall = ownWall_.get();
    }
    wall_ = wall;
    lastNow_ = clock_->now();
    dontDestroy_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Routines stop first, then teardown hooks run while scenes and systems still exist. The
    // second stopAll catches routines those hooks started, and systems are released after the
    // objects that may use them.
    routines_.stopAll();
    for (auto& s : scenes_)
        for (auto* r : s->rootObjects()) teardown(r);
    for (auto* r : dontDestroy_->rootObjects()) teardown(r);
    routines_.stopAll();
    scenes_.clear();
    dontDestroy_.reset();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

World* World::current() {
    return g_current;
}

// ---------------------------------------------------------------- frame loop

void World::frame() {
    double now = clock_->now();
    double raw = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    const bool afterIdle = std::exchange(resumingFromIdle_, false);
    float fixedShare = 0;
    if (afterIdle) {
        // The time slept through counts in full, kept in double so waits end when they would
        // have with every frame drawn.
        time_.unscaledDeltaTime = static_cast<float>(raw);
        time_.deltaTime = static_cast<float>(raw * time_.timeScale);
        time_.unscaledTime += raw;
        time_.time += raw * time_.timeScale;
        fixedShare = std::min(time_.deltaTime, time_.fixedDeltaTime * time_.timeScale);
    } else {
        float unscaled = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime));
        time_.unscaledDeltaTime = unscaled;
        time_.deltaTime = unscaled * time_.timeScale;
        time_.unscaledTime += unscaled;
        time_.time += time_.deltaTime;
        fixedShare = time_.deltaTime;
    }
    time_.realtimeSinceStartup = now;
    ++time_.frameCount;
    frameRequested_ = false;
    frameDueAt_ = std::numeric_limits<double>::infinity();

    for (auto& s : systems_) s->beginFrame(*this);
    mainThread_.drain();
    processSceneOps();

    fixedAccumulator_ += fixedShare;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    for (auto& s : systems_) s->input(*this);
    runStarts();
    runUpdates(false);
    routines_.tick();
    for (auto& s : systems_) s->afterUpdate(*this);
    runUpdates(true);
    for (auto& s : systems_) s->afterLateUpdate(*this);
    for (auto& s : systems_) s->render(*this);
    flushDestroyed();
    for (auto& s : systems_) s->endFrame(*this);
    compactRegistry();
}

double World::secondsUntilDue() const {
    if (frameRequested_ || mainThread_.pending() > 0 || !sceneOps_.empty() ||
        !pendingStart_.empty() || !destroyQueue_.empty())
        return 0;
    double due = std::min(routines_.secondsUntilDue(), frameDueAt_ - time_.unscaledTime);
    for (const auto& s : systems_) {
        if (due <= 0) break;
        due = std::min(due, s->secondsUntilDue(*this));
    }
    return std::max(due, 0.0);
}

void World::step(float dt) {
    if (virtualClock_) virtualClock_->advance(dt);
    frame();
}

void World::advance(float seconds, float dt) {
    // The slack absorbs rounding: 60 steps of 1/60 may sum to just under 1 second and would
    // otherwise cost an extra frame.
    double end = clock_->now() + seconds - 1e-6;
    while (clock_->now() < end) step(dt);
}

void World::runStarts() {
    // A start hook may enable further components; looping until the list is empty starts them in
    // the same frame.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : list) {
            Component* c = r.get();
            // A component disabled while waiting is dropped here and queued again by
            // enableComponent when it is next enabled. One queued twice is started once.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void World::runUpdates(bool late) {
    // Hooks may append to the registry, so the count is fixed and slots are read by index;
    // components enabled during this pass wait for a later one.
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (!c || !c->started_) continue;
        if (late)
            c->lateUpdate();
        else
            c->update();
    }
}

void World::compactRegistry() {
    if (!registryDirty_) return;
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i)
        registry_[i]->registryIndex_ = static_cast<int>(i);
    registryDirty_ = false;
}

// ---------------------------------------------------------------- lifecycle

void World::onObjectCreated(GameObject*) {
    noteChange();
}

void World::onComponentAdded(Component* c) {
    noteChange();
    if (building()) {
        buildAdded_.push_back(c);
        return;
    }
    GameObject& o = c->gameObject();
    if (!o.activeInHierarchy()) return;  // awakes on first activation
    Ref<Component> keep(c);
    c->awoken_ = true;
    c->awake();
    if (keep && c->enabled_ && o.activeInHierarchy() && !c->destroyRequested()) enableComponent(c);
}

void World::enableComponent(Component* c) {
    if (c->enabledCalled_) return;
    // The flag and the registry slot are set before onEnable, so a hook that disables its own
    // component finds consistent state to undo.
    c->enabledCalled_ = true;
    c->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(c);
    if (!c->started_) pendingStart_.push_back(Ref<Component>(c));
    c->onEnable();
}

void World::disableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (c->registryIndex_ >= 0 && static_cast<size_t>(c->registryIndex_) < registry_.size() &&
        registry_[c->registryIndex_] == c) {
        // Blanked, not erased: erasing would shift the slots under a running runUpdates and make
        // it skip a component.
        registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    c->registryIndex_ = -1;
    c->onDisable();
}

void World::activateTree(GameObject* obj) {
    Ref<GameObject> keep(obj);
    if (!obj->activeInHierarchy()) return;
    // Copied because hooks may change the component list while it is being walked.
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !keep || !obj->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // Here each component is awoken and enabled before the next one is looked at, unlike
        // flushBuild, which finishes all awakes first. An awake that looks at a later sibling may
        // find it not yet awoken.
        if (r && c->enabled_ && obj->activeInHierarchy()) enableComponent(c);
    }
    if (!keep) return;
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : obj->children_) kids.emplace_back(ch.get());
    // A child that is itself switched off keeps its whole subtree dormant.
    for (auto& k : kids)
        if (k && k->active_) activateTree(k.get());
}

void World::deactivateTree(GameObject* obj) {
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) {
            // The awake and start flags are left alone, so reactivation calls onEnable again but
            // neither awake nor start.
            routines_.stopAllOf(c);
            disableComponent(c);
        }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : obj->children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k && k->active_) deactivateTree(k.get());
}

void World::build(const std::function<void()>& fn) {
    ++buildDepth_;
    fn();
    --buildDepth_;
    // Nested builds only add to the list; the outermost one runs the hooks for all of them.
    if (buildDepth_ == 0) flushBuild();
}

void World::queueTreeForBuild(GameObject* obj) {
    // A component listed twice does no harm, since flushBuild and enableComponent both check their
    // flags.
    for (auto& c : obj->components_) buildAdded_.emplace_back(c.get());
    for (auto& ch : obj->children_)
        if (ch->active_) queueTreeForBuild(ch.get());
}

void World::flushBuild() {
    auto added = std::move(buildAdded_);
    buildAdded_.clear();
    // All awakes first, then all enables: a builder's components can find each other in awake.
    for (auto& r : added) {
        Component* c = r.get();
        if (!c || c->awoken_ || c->destroyRequested() || !c->gameObject().activeInHierarchy())
            continue;
        c->awoken_ = true;
        c->awake();
    }
    for (auto& r : added) {
        Component* c = r.get();
        if (!c || !c->awoken_ || !c->enabled_ || c->destroyRequested() ||
            !c->gameObject().activeInHierarchy())
            continue;
        enableComponent(c);
    }
}

void World::teardown(Component* c) {
    if (!c) return;
    routines_.stopAllOf(c);
    Ref<Component> keep(c);
    if (c->enabledCalled_) disableComponent(c);
    // A component that was never awoken gets no onDestroy. Clearing the flag before the call keeps
    // a repeated teardown from running the hook twice.
    if (keep && c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
    }
    // onDisable and onDestroy may have started new routines, which must not outlive the component.
    if (keep) routines_.stopAllOf(c);
}

void World::teardown(GameObject* obj) {
    // Marking first makes destroy() ignore further requests for this object and hides it from root
    // lookups while its hooks run.
    obj->destroyRequested_ = true;
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->components_) comps.emplace_back(c.get());
    // Components go before children, so a parent's onDestroy can still reach children whose hooks
    // have not run.
    for (auto& r : comps) teardown(r.get());
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : obj->children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) teardown(k.get());
}

void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    noteChange();
    obj->destroyRequested_ = true;
    destroyQueue_.emplace_back(obj);
}

void World::destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    noteChange();
    c->destroyRequested_ = true;
    destroyQueue_.emplace_back(c);
}

void World::flushDestroyed() {
    if (!destroyQueue_.empty()) noteChange();
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            Object* o = r.get();
            if (!o) continue;  // went with its parent
            if (auto* obj = dynamic_cast<GameObject*>(o)) {
                teardown(obj);
                if (!r) continue;
                auto& v = obj->parent_ ? obj->parent_->children_
                                       : (obj->scene_ ? obj->scene_->roots_ : dontDestroy_->roots_);
                auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == obj; });
                if (it != v.end()) {
                    auto dead = std::move(*it);
                    v.erase(it);
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                teardown(c);
                if (!r) continue;
                auto& v = c->owner_->components_;
                auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
                if (it != v.end()) {
                    auto dead = std::move(*it);
                    v.erase(it);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool World::hasSceneBuilder(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

void World::buildScene(Scene& scene, const SceneBuilder& builder) {
    build([&] { builder(scene); });
}

Scene* World::loadScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::error("Scene '{}' is not registered", name);
        return nullptr;
    }
    // The scene is listed before it is built, so its builder can look it up by name. Loading a
    // name twice gives two scenes, and lookups find the earlier one.
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene* s = scenes_.back().get();
    buildScene(*s, it->second);
    return s;
}

AsyncOp World::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({true, name, op});
    return op;
}

AsyncOp World::unloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({false, name, op});
    return op;
}

void World::processSceneOps() {
    if (!sceneOps_.empty()) noteChange();
    auto ops = std::move(sceneOps_);
    sceneOps_.clear();
    for (auto& op : ops) {
        if (op.load) {
            if (!hasSceneBuilder(op.name)) {
                Log::error("Scene '{}' is not registered", op.name);
                op.op->fail("unknown scene " + op.name);
                continue;
            }
            loadScene(op.name);
            op.op->complete();
        } else {
            auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                   [&](auto& s) { return s->name() == op.name; });
            if (it == scenes_.end()) {
                Log::error("Scene '{}' is not loaded", op.name);
                op.op->fail("scene not loaded " + op.name);
                continue;
            }
            for (auto* r : (*it)->rootObjects()) teardown(r);
            // Teardown hooks may have loaded or unloaded scenes: look it up again.
            it = std::find_if(scenes_.begin(), scenes_.end(),
                              [&](auto& s) { return s->name() == op.name; });
            if (it != scenes_.end()) {
                auto dead = std::move(*it);
                scenes_.erase(it);
            }
            op.op->complete();
        }
    }
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* World::sceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* World::activeScene() const {
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    noteChange();
    while (obj->parent_) obj = obj->parent_;
    Scene* from = obj->scene_;
    if (!from || from == dontDestroy_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](auto& p) { return p.get() == obj; });
    if (it == from->roots_.end()) return;
    auto self = std::move(*it);
    from->roots_.erase(it);
    obj->scene_ = dontDestroy_.get();
    dontDestroy_->roots_.push_back(std::move(self));
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
    if (parent) return parent->createChild(std::move(name));
    Scene* s = activeScene();
    return (s ? s : dontDestroy_.get())->createRoot(std::move(name));
}

void World::registerTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool World::hasTemplate(const std::string& name) const {
    return templates_.count(name) > 0;
}

GameObject* World::instantiate(const std::string& templateName, Vec3 pos, std::string objectName,
                               GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::error("Template '{}' is not registered", templateName);
        return nullptr;
    }
    GameObject* obj = nullptr;
    // Copied so that a builder registering a new template under the same name does not replace the
    // function being run.
    auto builder = it->second;
    build([&] {
        obj = createObject(std::move(objectName), parent);
        // Set after parenting, so the world position is converted to the parent's space, and
        // before the builder, which may override it.
        obj->transform().setPosition(pos);
        builder(*obj);
    });
    return obj;
}

void World::forEachRoot(const std::function<void(GameObject*)>& fn) const {
    for (auto& s : scenes_)
        for (auto* r : s->rootObjects()) fn(r);
    for (auto* r : dontDestroy_->rootObjects()) fn(r);
}

GameObject* World::find(const std::string& nameOrPath) const {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        // Root/a/b splits into the root name Root and the rest a/b, which the root resolves
        // itself.
        std::string root = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        forEachRoot([&](GameObject* r) {
            if (found || r->name() != root) return;
            GameObject* g = r->find(rest);
            // An inactive match is passed over, so another root of the same name can still supply
            // one.
            if (g && g->activeInHierarchy()) found = g;
        });
        return found;
    }
    std::function<void(GameObject*)> dfs = [&](GameObject* g) {
        // An inactive object hides its whole subtree. The search is depth first, so a parent wins
        // over a descendant of the same name.
        if (found || !g->activeSelf() || g->destroyRequested()) return;
        if (g->name() == nameOrPath) {
            found = g;
            return;
        }
        for (auto& c : g->children()) dfs(c.get());
    };
    forEachRoot(dfs);
    return found;
}

// ---------------------------------------------------------------- application events

void World::applicationPause(bool paused) {
    // The copy keeps the loop valid if a hook enables or disables components; empty slots are
    // skipped.
    std::vector<Ref<Component>> comps(registry_.begin(), registry_.end());
    for (auto& r : comps)
        if (auto* c = r.get()) c->onApplicationPause(paused);
}

void World::applicationQuit() {
    std::vector<Ref<Component>> comps(registry_.begin(), registry_.end());
    for (auto& r : comps)
        if (auto* c = r.get()) c->onApplicationQuit();
}

}  // namespace engine
