#pragma once

#include <cstdint>

/// The frame's time snapshot, taken once at the start of each frame.
///
/// Scaled values (`deltaTime`, `time`) follow `timeScale`; unscaled ones do not, so a pause
/// (time scale 0) freezes game time while UI fades in unscaled time go on.
struct FrameClock {
    /// Scaled seconds since the previous frame (within a physics step: the physics step).
    float deltaTime = 0.0f;
    /// Real seconds since the previous frame.
    float unscaledDeltaTime = 0.0f;
    /// Scaled seconds simulated by one fixed physics step.
    float physicsStep = 0.02f;
    /// Scaled seconds since the runtime started.
    double time = 0.0;
    /// Unscaled seconds since the runtime started.
    double unscaledTime = 0.0;
    /// Multiplier from real to game time; 0 pauses.
    float timeScale = 1.0f;
    /// Number of the current frame; the first frame is 1.
    std::uint64_t frameCount = 0;
};

/// The clock of the current runtime.
FrameClock& Clock();
