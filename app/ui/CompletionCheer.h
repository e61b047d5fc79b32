#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The cheer of a finished board: stars and confetti burst out of the board's centre in the game
// world, arc a little under their own weight, turn and fade, all within kSeconds. Every game
// scene has one (GameSceneKit), played by GameController::CompleteRun while the retry panel slides
// in; it changes nothing the game reads and takes no touches.
class CompletionCheer : public engine::Component {
public:
    static constexpr float kSeconds = 1.2f;
    static constexpr int kPieces = 24;
    // Above every piece of every game.
    static constexpr int kSortingOrder = 32000;

    struct Piece {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Vec2 to;  // where it would end without falling, world units from the centre
        float spin = 0;   // degrees over the flight
        float size = 1;   // world units
    };
    std::vector<Piece> pieces;

    // Builds the cheer (pieces hidden) under `parent`, which must sit at the world's origin.
    static CompletionCheer* Build(engine::GameObject& parent);

    // Bursts from `centre` (world); a cheer still flying starts over from there.
    void Play(engine::Vec2 centre);
    // Gone at once (the run's picture is taken, a new run begins).
    void Stop();
    bool playing() const { return playing_; }
    // How many times it has played in this scene.
    int plays() const { return plays_; }

    void update() override;

private:
    void pose(float t);
    float elapsed_ = 0;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace Tamsel::Quillo14
