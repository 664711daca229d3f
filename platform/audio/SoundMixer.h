#pragma once

#include "platform/core/DataAsset.h"

#include <string>
#include <vector>

/// A mixer as the game's data describes it: the names of its groups, in routing order. Nothing is
/// mixed headless; scenes name a mixer so that their sound setup stays complete data.
///
/// Data file: game/assets/<Name>.json  {"type": "SoundMixer", "groups": ["Master", "Music"]}
class SoundMixer : public DataAsset {
    GARAGE_ASSET(SoundMixer, DataAsset);

public:
    /// The mixer's groups; the first is the one the others feed.
    std::vector<std::string> groups;
};
