#pragma once

#include "platform/services/WebFetch.h"
#include "platform/time/Runtime.h"

#include <chrono>
#include <functional>

/// Frames of 1/60 s, each after letting the loopback network catch up for up to 20 ms, until
/// `done` holds or `limit` of real time has passed; false when it never held.
///
/// Frames run far faster than the network answers, so a test that waits for an answer waits on the
/// sockets between frames (never a blind sleep); the limit only ends a test whose answer never comes.
inline bool StepUntil(Runtime& runtime, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    WebFetchService& web = runtime.Service<WebFetchService>();
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        web.WaitAndAdvance(20);
        runtime.Step(1.0f / 60.0f);
    }
    return true;
}

/// Runs frames of `frameSeconds` until `seconds` of game time have passed, without waiting on the
/// network.
inline void StepSeconds(Runtime& runtime, float seconds, float frameSeconds = 1.0f / 60.0f) {
    const double end = runtime.Clock().unscaledTime + static_cast<double>(seconds) - 1e-6;
    while (runtime.Clock().unscaledTime < end) {
        runtime.Step(frameSeconds);
    }
}
