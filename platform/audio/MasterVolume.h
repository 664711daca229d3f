#pragma once

/// The current runtime's master volume (AudioOutput), as behaviour code reads and sets it.
class MasterVolume {
public:
    /// 0..1; 1 until something sets it.
    static float Get();
    /// Sets the volume of everything, clamped to 0..1.
    static void Set(float volume);
};
