#pragma once

#include "platform/input/KeyId.h"
#include "platform/math/Vector.h"

#include <optional>
#include <string_view>

class DeviceInput;

/// True when the two texts are equal ignoring ASCII letter case (control paths and action names
/// are matched this way).
bool SameIgnoringCase(std::string_view a, std::string_view b);

/// One control of the keyboard or the mouse that a binding path names, read from the frame's
/// DeviceInput snapshot.
///
/// Paths are written "<Device>/control[/part]", matched ignoring letter case:
///   <Keyboard>/a ... <Keyboard>/z, <Keyboard>/0 ... <Keyboard>/9, <Keyboard>/space, enter, escape,
///     backspace, tab, delete, leftShift, rightShift, leftCtrl, rightCtrl, leftAlt, rightAlt,
///     upArrow, downArrow, leftArrow, rightArrow                         (buttons: 0 or 1)
///   <Mouse>/leftButton, rightButton, middleButton                        (buttons: 0 or 1)
///   <Mouse>/scroll (2-vector, x always 0), <Mouse>/scroll/y              (wheel movement of the frame)
///   <Mouse>/delta (2-vector), <Mouse>/delta/x, <Mouse>/delta/y           (pixels moved in the frame)
///   <Mouse>/position (2-vector)                                          (pixels, origin bottom-left)
struct InputControl {
    enum class Kind { Key, Scroll, ScrollY, Delta, DeltaX, DeltaY, Position };

    Kind kind = Kind::Key;
    KeyId key = KeyId::A; // Key only

    /// The control a path names, or nothing for a path this platform has no control for.
    static std::optional<InputControl> FromPath(std::string_view path);
    /// The device layout a path names ("Keyboard", "Mouse"), or empty for a path without one.
    static std::string_view DeviceOf(std::string_view path);

    /// True for the controls that are pressed and released (keys and mouse buttons).
    bool IsButton() const { return kind == Kind::Key; }
    /// The control's value in the current snapshot; a single-axis control gives its value in x.
    Vec2 Read(const DeviceInput& input) const;
    /// Buttons: went down since the previous frame. Other controls: false.
    bool WentDown(const DeviceInput& input) const;
    /// Buttons: came up since the previous frame. Other controls: false.
    bool WentUp(const DeviceInput& input) const;
};
