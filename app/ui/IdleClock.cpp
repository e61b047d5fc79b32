/*
 * Measures idle time by comparing the event system's handled count with the one seen at the
 * previous tick.
 */
#include "app/ui/IdleClock.h"

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"

namespace Tamsel::Quillo14 {

bool IdleClock::tick(engine::World& world) {
    const engine::EventSystem* events = engine::EventSystem::of(world);
    const uint64_t handled = events ? events->handledEvents() : 0;
    if (!started_ || handled != seen_) {
        started_ = true;
        seen_ = handled;
        idle_ = 0;
    } else if (idle_ < kRestSeconds) {
        // Stops adding once the limit is reached, so idle_ stays there until the count changes.
        idle_ += world.time().unscaledDeltaTime;
    }
    return !resting();
}

}  // namespace Tamsel::Quillo14
