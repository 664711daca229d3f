#pragma once

#include "platform/audio/SoundClip.h"

#include <memory>
#include <string>
#include <utility>

/// A clip made in code, as a scene file would give it: only its name and length matter to a source.
inline std::shared_ptr<const SoundClip> Clip(std::string name, float length) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}
