#pragma once

#include "platform/time/Runtime.h"

/// What the system cursor is held to.
enum class CursorLockState { None, Locked, Confined };

/// The cursor lock of the current runtime.
///
/// It is a per-runtime service rather than a process-wide flag so that every run (and every test)
/// starts unlocked. Headless there is no system cursor: the state is recorded for the behaviours
/// that read it back, and the pointer position is whatever the device input was fed.
class CursorLock : public RuntimeService {
public:
    explicit CursorLock(Runtime&) {}

    /// The cursor lock of the current runtime.
    static CursorLock& Current();

    CursorLockState state = CursorLockState::None;
};
