#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Named sprites under one name. Atlases are registered by name for the whole process (content
// registers them at start-up) and looked up by it. Main thread only.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Adds (or replaces) a sprite under its own name.
    void add(std::shared_ptr<Sprite> sprite);
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> getSprite(const std::string& spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }
    std::vector<std::string> spriteNames() const;

    // ---- registry
    static void registerAtlas(std::shared_ptr<SpriteAtlas> atlas);
    static void unregisterAtlas(const std::string& name);
    static std::shared_ptr<SpriteAtlas> find(const std::string& name);
    static void clearRegistry();

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
