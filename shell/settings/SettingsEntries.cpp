/*
 * Writes go to the current preferences store and are flushed within the same call.
 */
#include "shell/settings/SettingsEntries.h"

#include "platform/math/Rounding.h"
#include "platform/services/PreferencesStore.h"

void StoreSettingInt(std::string_view key, int value) {
    PreferencesStore& store = PreferencesStore::Current();
    store.SetInt(key, value);
    store.Flush();
}

void StoreSettingFloat(std::string_view key, float value) {
    PreferencesStore& store = PreferencesStore::Current();
    store.SetFloat(key, value);
    store.Flush();
}

std::string VolumePercentText(float volume) {
    // Scaling comes before rounding. Nothing is clamped, so 1.5 reads "150%".
    return std::to_string(RoundToEven(volume * 100.0f)) + "%";
}
