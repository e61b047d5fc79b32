#pragma once

namespace engine {

// Restart: every cycle runs from the start again. Yoyo: every other cycle runs backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
