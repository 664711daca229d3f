/*
 * Maps KeyId values to their script names and back through one table whose index is the enum
 * value. Going from key to name is a bounds-checked index; going back scans the table, ignoring
 * case for ASCII letters only.
 */
#include "platform/input/KeyId.h"

#include <array>
#include <cstddef>

namespace {

// In KeyId order; the static_assert below keeps the two lists in step.
constexpr std::array<std::string_view, kKeyIdCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Mouse0", "Mouse1", "Mouse2",
};
// A name left out of the list would leave the last element empty and fail here.
static_assert(kNames.back() == "Mouse2", "key names must follow the order of KeyId");

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view KeyName(KeyId key) {
    const int index = static_cast<int>(key);
    // A value cast from outside the enum gives an empty name instead of reading past the table.
    if (index < 0 || index >= kKeyIdCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(index)];
}

bool KeyIdFromName(std::string_view name, KeyId& key) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (SameIgnoringCase(kNames[i], name)) {
            // The position is the enum value: "alpha1" matches entry 27, which is KeyId::Alpha1.
            key = static_cast<KeyId>(i);
            return true;
        }
    }
    return false;
}
