#pragma once
#include <cstdint>

namespace platform {

// The clock of one world. Frame time is real frame time (capped) times the time scale; inside a
// fixed step the frame time reads as the fixed step.
struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDelta; }
    float unscaledDeltaTime() const { return unscaledDelta; }
    double time() const { return inFixedStep ? fixedTime : frameTime; }
    double unscaledTime() const { return unscaledTotal; }
    double realtimeSinceStartup() const { return realTotal; }
    std::uint64_t frameCount() const { return frames; }
    bool inFixed() const { return inFixedStep; }

    // Written by the world's frame loop only.
    float frameDelta = 0;
    float unscaledDelta = 0;
    double frameTime = 0;
    double fixedTime = 0;
    double unscaledTotal = 0;
    double realTotal = 0;
    std::uint64_t frames = 0;
    bool inFixedStep = false;
};

}  // namespace platform
