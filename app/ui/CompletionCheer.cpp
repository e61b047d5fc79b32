#include "app/ui/CompletionCheer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/ui/RewardArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14 {

namespace {

// The burst pieces the great stamp uses, as world sprites (painted once a run).
std::shared_ptr<engine::Sprite> pieceSprite(int kind) {
    static std::shared_ptr<engine::Sprite> cache[RewardArt::kBurstKinds];
    auto& slot = cache[kind % RewardArt::kBurstKinds];
    if (!slot) {
        auto texture = engine::Texture::fromImage(RewardArt::BurstPiece(kind));
        texture->setName("cheer_piece");
        slot = engine::Sprite::create(texture, static_cast<float>(RewardArt::kBurstSize),
                                      "cheer_piece");
    }
    return slot;
}

constexpr float kFall = 2.6f;  // world units a piece drops over the flight

}  // namespace

CompletionCheer* CompletionCheer::Build(engine::GameObject& parent) {
    engine::GameObject* root = parent.createChild("CompletionCheer");
    auto* cheer = root->addComponent<CompletionCheer>();
    for (int i = 0; i < kPieces; ++i) {
        engine::GameObject* obj = root->createChild("Piece" + std::to_string(i));
        auto* r = obj->addComponent<engine::SpriteRenderer>();
        r->setSprite(pieceSprite(i % RewardArt::kBurstKinds));
        r->setSortingOrder(kSortingOrder);
        r->setColor({1, 1, 1, 0});
        Piece p;
        p.renderer = r;
        // All round, a little more upward, so the pieces rain back over the board.
        const float a = (static_cast<float>(i) + 0.4f * (i % 3)) / kPieces * 2 * 3.14159265f;
        const float reach = i % 3 == 0 ? 4.8f : i % 3 == 1 ? 3.9f : 2.9f;
        p.to = engine::Vec2{std::cos(a) * reach, std::sin(a) * reach + 1.6f};
        p.spin = (i % 2 == 0 ? 1.f : -1.f) * (200.f + 45.f * (i % 4));
        p.size = i % 2 == 0 ? 1.3f - 0.1f * (i % 3) : 0.95f;
        cheer->pieces.push_back(p);
    }
    return cheer;
}

void CompletionCheer::Play(engine::Vec2 centre) {
    transform().setPosition({centre.x, centre.y, 0});
    elapsed_ = 0;
    playing_ = true;
    ++plays_;
    pose(0);
}

void CompletionCheer::Stop() {
    if (!playing_) return;
    playing_ = false;
    pose(kSeconds);
}

void CompletionCheer::update() {
    if (!playing_) return;
    elapsed_ += world().time().deltaTime;
    if (elapsed_ >= kSeconds) {
        playing_ = false;
        pose(kSeconds);
        return;
    }
    pose(elapsed_);
    world().requestNextFrame();
}

void CompletionCheer::pose(float t) {
    const float u = std::clamp(t / kSeconds, 0.f, 1.f);
    const float out = 1 - (1 - u) * (1 - u) * (1 - u);
    // Pop in at once, hold, fade over the last 40 %; gone (alpha 0) at the end.
    const float alpha = u >= 1 ? 0.f : u < 0.6f ? 1.f : 1 - (u - 0.6f) / 0.4f;
    const float grow = 0.35f + 0.65f * std::min(1.f, u * 4);
    for (Piece& p : pieces) {
        engine::SpriteRenderer* r = p.renderer.get();
        if (!r) continue;
        engine::Transform& tr = r->transform();
        tr.setLocalPosition({p.to.x * out, p.to.y * out - kFall * u * u, 0});
        tr.setLocalEulerAngles({0, 0, p.spin * u});
        r->setSize({p.size * grow, p.size * grow});
        r->setColor({1, 1, 1, alpha});
    }
}

}  // namespace Tamsel::Quillo14
