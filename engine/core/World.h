#pragma once
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadContext.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {

// Everything that runs: the loaded scenes, their objects, the lifecycle, routines, the
// main-thread queue, time and the engine systems. One world per run (or per test).
class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using TemplateBuilder = std::function<void(GameObject&)>;

    // With no clock given the world runs a virtual clock that step() advances.
    explicit World(Clock* clock = nullptr, WallClock* wall = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run (the most recently created that still exists).
    static World* current();

    // ---- frame loop
    // One frame: reads the clock, then runs the phases in order (ARCHITECTURE.md).
    void frame();
    // With the virtual clock: advances it by dt, then runs one frame.
    void step(float dt = 1.f / 60.f);
    // Steps frames of dt until `seconds` of virtual time have passed.
    void advance(float seconds, float dt = 1.f / 60.f);
    const Time& time() const { return time_; }
    Time& mutableTime() { return time_; }
    VirtualClock* virtualClock() { return virtualClock_; }

    // ---- idle pacing
    // Real seconds from now until something needs a frame: 0 when the next frame has work
    // (posted work, scene operations, a routine waiting a frame, a system that is busy, a
    // component that asked for it), infinity when only outside events would bring any.
    double secondsUntilDue() const;
    // Components that change what is seen from their update() call this in every frame they
    // do, so the loop keeps drawing frames for them.
    void requestNextFrame() { frameRequested_ = true; }
    // The same for a change that comes due later: a frame is wanted `seconds` of unscaled time
    // from now (asked again in every frame until then, like requestNextFrame).
    void requestFrameIn(double seconds) {
        frameDueAt_ = std::min(frameDueAt_, time_.unscaledTime + std::max(seconds, 0.0));
    }
    // Whether a component of this frame named a later time for its next change: what it shows
    // stays as it is until then.
    bool frameDueLater() const {
        return frameDueAt_ > time_.unscaledTime &&
               frameDueAt_ < std::numeric_limits<double>::infinity();
    }
    // The frame loop slept while nothing was due: the next frame takes the whole time since the
    // last one (no clamp), and the fixed steps only its last frame's share (nothing moved).
    void resumeAfterIdle() { resumingFromIdle_ = true; }
    // Changes whenever the scene trees change shape: an object or component created, moved,
    // reordered, activated, enabled or destroyed, a scene loaded or unloaded, or a component
    // reports a change that alters what is drawn or hit (noteChange). Walks over the trees
    // keep their results while it stays the same.
    uint64_t structureVersion() const { return structureVersion_; }
    void noteChange() { ++structureVersion_; }
    // Changes when something that a walk's result carries along changes without the trees
    // changing shape (a canvas group's alpha or its settings).
    uint64_t lookVersion() const { return lookVersion_; }
    void noteLookChange() { ++lookVersion_; }
    WallClock& wallClock() { return *wall_; }
    MainThreadContext& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- systems
    template <class T, class... A>
    T* addSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- scenes
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasSceneBuilder(const std::string& name) const;
    // Builds and opens a scene at once (the main scene at start-up).
    Scene* loadScene(const std::string& name);
    // Additive; the scene opens at the start of a later frame and the operation completes then.
    AsyncOp loadSceneAsync(const std::string& name);
    AsyncOp unloadSceneAsync(const std::string& name);
    // Loaded scenes in load order (not the keep-alive scene).
    std::vector<Scene*> loadedScenes() const;
    Scene* sceneByName(const std::string& name) const;
    Scene* activeScene() const;
    Scene& dontDestroyScene() { return *dontDestroy_; }
    void dontDestroyOnLoad(GameObject* obj);

    // ---- objects
    // A new active root object in the active scene (or the keep-alive scene when none is loaded).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject* obj);
    void destroy(Component* c);
    void registerTemplate(const std::string& name, TemplateBuilder builder);
    bool hasTemplate(const std::string& name) const;
    // Instantiates a template as `objectName` at world position `pos`; null when unknown.
    GameObject* instantiate(const std::string& templateName, Vec3 pos, std::string objectName,
                            GameObject* parent = nullptr);

    // Lifecycle hooks of objects and components created inside a build are held back until the
    // outermost build ends, so builders can set fields before awake runs.
    void build(const std::function<void()>& fn);
    bool building() const { return buildDepth_ > 0; }

    // Active objects by name, or by path "Root/child" from a scene root, in every loaded scene.
    GameObject* find(const std::string& nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (T* t : findObjectsOfType<T>(includeInactive))
            if (includeInactive || static_cast<const Component*>(t)->enabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachRoot([&](GameObject* r) { r->getComponentsInChildren<T>(out, includeInactive); });
        return out;
    }
    void forEachRoot(const std::function<void(GameObject*)>& fn) const;

    // ---- application events
    void applicationPause(bool paused);
    void applicationQuit();

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct SceneOp {
        bool load;
        std::string name;
        AsyncOp op;
    };

    void processSceneOps();
    void runStarts();
    void runUpdates(bool late);
    void flushDestroyed();
    void compactRegistry();

    // lifecycle
    void onObjectCreated(GameObject* obj);
    void onComponentAdded(Component* c);
    void activateTree(GameObject* obj);
    void deactivateTree(GameObject* obj);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void teardown(GameObject* obj);
    void teardown(Component* c);
    void buildScene(Scene& scene, const SceneBuilder& builder);
    void queueTreeForBuild(GameObject* obj);
    void flushBuild();

    Time time_;
    std::unique_ptr<VirtualClock> ownClock_;
    VirtualClock* virtualClock_ = nullptr;
    Clock* clock_ = nullptr;
    std::unique_ptr<WallClock> ownWall_;
    WallClock* wall_ = nullptr;
    double lastNow_ = 0;
    double fixedAccumulator_ = 0;

    MainThreadContext mainThread_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<System>> systems_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templates_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<SceneOp> sceneOps_;

    std::vector<Component*> registry_;  // enabled components of active objects
    bool registryDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildAdded_;

    World* previous_ = nullptr;
    bool frameRequested_ = false;
    uint64_t structureVersion_ = 1;
    uint64_t lookVersion_ = 1;
    double frameDueAt_ = std::numeric_limits<double>::infinity();  // unscaled time
    bool resumingFromIdle_ = false;
};

}  // namespace engine
