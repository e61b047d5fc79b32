#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: a name and its root objects (owned).
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    std::vector<GameObject*> rootObjects() const;
    GameObject* findRoot(const std::string& name) const;
    // Creates an active root object in this scene.
    GameObject* createRoot(std::string name);

private:
    friend class World;
    friend class GameObject;
    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
