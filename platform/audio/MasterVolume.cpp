/*
 * Forwards volume reads and writes to the current runtime's AudioOutput, which holds the value.
 */
#include "platform/audio/MasterVolume.h"

#include "platform/audio/AudioOutput.h"

float MasterVolume::Get() { return Runtime::Current().Service<AudioOutput>().masterVolume(); }

void MasterVolume::Set(float volume) { Runtime::Current().Service<AudioOutput>().SetMasterVolume(volume); }
