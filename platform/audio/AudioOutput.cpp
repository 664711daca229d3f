#include "platform/audio/AudioOutput.h"

#include "platform/audio/SoundSource.h"

#include <algorithm>

AudioOutput::AudioOutput(Runtime& runtime) : runtime_(runtime) {
    runtime.AddToPhase(FramePhase::Audio, [this] {
        const float seconds = runtime_.Clock().unscaledDeltaTime;
        // A source only moves itself on; the list does not change during the pass.
        for (SoundSource* source : sources_) {
            source->Advance(seconds);
        }
    });
}

void AudioOutput::SetMasterVolume(float value) { masterVolume_ = std::clamp(value, 0.0f, 1.0f); }

void AudioOutput::Add(SoundSource& source) { sources_.push_back(&source); }

void AudioOutput::Remove(SoundSource& source) { std::erase(sources_, &source); }
