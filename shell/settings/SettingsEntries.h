#pragma once

#include <string>
#include <string_view>

// What the settings components share: how a choice is stored and how a volume is shown.

/// Stores an integer setting and flushes at once: a choice must survive a crash right after it.
void StoreSettingInt(std::string_view key, int value);
/// Stores a float setting and flushes at once.
void StoreSettingFloat(std::string_view key, float value);
/// A volume in whole percent with a "%" sign, halves going to the even neighbour (0.125 gives
/// "12%", 0.375 gives "38%").
std::string VolumePercentText(float volume);
