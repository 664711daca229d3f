#pragma once

#include "platform/core/DataAsset.h"

/// A sound as the game's data describes it: its resource name and its length. There are no samples;
/// sources play clips out in time only, which is all the behaviours can observe.
///
/// Data file: game/assets/<Name>.json  {"type": "SoundClip", "length": 1.5}
class SoundClip : public DataAsset {
    GARAGE_ASSET(SoundClip, DataAsset);

public:
    /// Seconds at pitch 1.
    float length = 0.0f;
};
