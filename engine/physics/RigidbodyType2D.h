#pragma once

namespace engine {

// Static: never moves by itself. Kinematic: moved by its transform, pushes dynamic bodies, feels
// no forces. Dynamic: moved by the simulation, which writes its pose back into the transform.
enum class RigidbodyType2D { Static, Kinematic, Dynamic };

}  // namespace engine
