#pragma once

#include <string_view>

/// The keys and buttons of a keyboard-and-mouse build, as DeviceInput reports them.
///
/// The values are dense from 0, so per-key state is a plain array indexed by the key.
enum class KeyId {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Mouse0, Mouse1, Mouse2,
};

/// Number of KeyId values.
inline constexpr int kKeyIdCount = static_cast<int>(KeyId::Mouse2) + 1;

/// The key's name as input scripts write it ("W", "Space", "Alpha1", "UpArrow", "Mouse0").
std::string_view KeyName(KeyId key);

/// Finds the key with this name, ignoring letter case; false (and `key` untouched) for an unknown name.
bool KeyIdFromName(std::string_view name, KeyId& key);
