#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace Tamsel::Quillo14 {

// How long nobody has touched the screen, for the quiet life of the screens: it moves while a
// child is about and comes to rest after kRestSeconds without a touch, so a device left on a
// screen draws nothing new and its battery lasts. Any touch wakes it.
class IdleClock {
public:
    static constexpr float kRestSeconds = 30.f;

    // Advances by this frame's unscaled time; a pointer event handled since the last call sets
    // the clock back to 0. Returns whether the life may move this frame.
    bool tick(engine::World& world);
    float idleSeconds() const { return idle_; }
    bool resting() const { return idle_ >= kRestSeconds; }

private:
    float idle_ = 0;
    uint64_t seen_ = 0;
    bool started_ = false;
};

}  // namespace Tamsel::Quillo14
