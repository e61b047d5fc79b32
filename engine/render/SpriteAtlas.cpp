/*
 * Keeps sprites by name inside an atlas, and atlases by name in one process-wide map. Both maps
 * share ownership, so a sprite or atlas handed out outlives its removal here. Adding under a taken
 * name replaces the entry.
 */
#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>>& registry() {
    // Built on the first call, so it is ready even for registrations made during static
    // initialisation.
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    return atlases;
}
}  // namespace

void SpriteAtlas::add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    // The key is the name at this moment; a later setName() on the sprite does not move its entry.
    sprites_[sprite->name()] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (auto& [n, s] : sprites_) names.push_back(n);
    return names;
}

void SpriteAtlas::registerAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (atlas) registry()[atlas->name()] = std::move(atlas);
}

void SpriteAtlas::unregisterAtlas(const std::string& name) {
    registry().erase(name);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void SpriteAtlas::clearRegistry() {
    registry().clear();
}

}  // namespace engine
