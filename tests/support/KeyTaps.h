#pragma once

#include "platform/input/DeviceInput.h"
#include "platform/input/KeyId.h"
#include "platform/time/Runtime.h"

/// Holds `key` down for one frame of `frame` seconds and lets it go in the next.
inline void TapKey(Runtime& runtime, KeyId key, float frame) {
    DeviceInput& input = runtime.Service<DeviceInput>();
    input.PressKey(key);
    runtime.Step(frame);
    input.ReleaseKey(key);
    runtime.Step(frame);
}
