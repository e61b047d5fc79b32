#pragma once
#include <cstdint>

namespace engine {

// Frame timing as the frame loop last computed it.
struct Time {
    float deltaTime = 0;          // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime = 0;  // clamped to maximumDeltaTime
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // unclamped, from the clock
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    float fixedDeltaTime = 1.f / 60.f;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

}  // namespace engine
