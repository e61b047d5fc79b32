#pragma once

namespace engine {

// How a force or torque is applied: Force acts over the next step (scaled by its length),
// Impulse changes the velocity at once.
enum class ForceMode { Force, Impulse };

}  // namespace engine
