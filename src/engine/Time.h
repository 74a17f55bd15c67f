// The clock components read: this frame's elapsed time and the running time,
// scaled and unscaled, and the frame count. Must not sleep or pace frames:
// the backend does that from FramePacing.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds since the previous frame, scaled by timeScale and capped at
    // maximumDeltaTime (a suspended tab must not move anything through walls).
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    // Seconds since the engine started (sum of deltaTime / of unscaled deltas).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frames_; }

    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;

    // Engine side: starts a frame that lasted `seconds` (negative or not-a-
    // number values count as 0).
    void advance(double seconds);

private:
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
