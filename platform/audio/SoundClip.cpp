/*
 * Exposes the clip's length to data files and registers the type.
 */
#include "platform/audio/SoundClip.h"

#include "platform/core/TypeBuilder.h"

void SoundClip::Describe(TypeBuilder<SoundClip>& type) { type.Field("length", &SoundClip::length); }

GARAGE_REGISTER_ASSET(SoundClip)
