#pragma once

#include "platform/time/Runtime.h"

#include <vector>

class SoundSource;

/// The audio of one runtime: the master volume and the sources that are enabled, which it moves on
/// at the start of every frame (input phase) by the frame's unscaled time.
class AudioOutput : public RuntimeService {
public:
    explicit AudioOutput(Runtime& runtime);

    /// The one master volume, 0..1 (default 1).
    float masterVolume() const { return masterVolume_; }
    /// Sets the master volume, clamped to 0..1.
    void SetMasterVolume(float value);

    /// The enabled sources, in the order they were enabled.
    const std::vector<SoundSource*>& Sources() const { return sources_; }

    // Used by SoundSource as it is enabled and disabled.
    void Add(SoundSource& source);
    void Remove(SoundSource& source);

private:
    Runtime& runtime_;
    float masterVolume_ = 1.0f;
    std::vector<SoundSource*> sources_;
};
