/*
 * Exposes the group names to data files and registers the type.
 */
#include "platform/audio/SoundMixer.h"

#include "platform/core/TypeBuilder.h"

void SoundMixer::Describe(TypeBuilder<SoundMixer>& type) { type.Field("groups", &SoundMixer::groups); }

GARAGE_REGISTER_ASSET(SoundMixer)
