#include "platform/audio/SoundClip.h"

#include "platform/data/TypeBuilder.h"

void SoundClip::Describe(TypeBuilder<SoundClip>& type) { type.Field("length", &SoundClip::length); }

GARAGE_REGISTER_ASSET(SoundClip)
