/*
 * Resolves binding paths to controls and reads those controls from the input snapshot. FromPath
 * splits the path, picks the device and matches the rest by name to a kind and, for buttons, a
 * key; a path that fits nowhere gives no control. Reading then needs only kind and key, with no
 * more text matching. Keyboard keys and mouse buttons share the Key kind, so both are read through
 * the key state.
 */
#include "platform/input/InputControl.h"

#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// Keyboard controls whose names differ from the KeyId names.
constexpr std::array<std::pair<std::string_view, KeyId>, 3> kKeyboardNames = {{
    {"enter", KeyId::Return},
    {"leftCtrl", KeyId::LeftControl},
    {"rightCtrl", KeyId::RightControl},
}};

// Keys whose KeyId name is refused as a keyboard path, because they go by another spelling or
// belong to the mouse: "<Keyboard>/Return" names nothing. Everything from Mouse0 upwards is
// refused, so keyboard keys must come before it in KeyId.
bool IsRenamed(KeyId key) {
    return key == KeyId::Return || key == KeyId::LeftControl || key == KeyId::RightControl ||
           (key >= KeyId::Alpha0 && key <= KeyId::Alpha9) || key >= KeyId::Mouse0;
}

std::optional<KeyId> KeyboardKey(std::string_view control) {
    // The digit row is named by its digits.
    if (control.size() == 1 && control[0] >= '0' && control[0] <= '9') {
        // Needs Alpha0 to Alpha9 to be consecutive: '7' gives Alpha0 + 7.
        return static_cast<KeyId>(static_cast<int>(KeyId::Alpha0) + (control[0] - '0'));
    }
    for (const auto& [name, key] : kKeyboardNames) {
        if (SameIgnoringCase(control, name)) {
            return key;
        }
    }
    // The other keys are spelled as their KeyId (letters, space, backspace, arrows...).
    KeyId key = KeyId::A;
    if (!KeyIdFromName(control, key) || IsRenamed(key)) {
        return std::nullopt;
    }
    return key;
}

std::optional<InputControl> MouseControl(std::string_view control) {
    using Kind = InputControl::Kind;
    constexpr std::array<std::pair<std::string_view, KeyId>, 3> buttons = {{
        {"leftButton", KeyId::Mouse0},
        {"rightButton", KeyId::Mouse1},
        {"middleButton", KeyId::Mouse2},
    }};
    for (const auto& [name, key] : buttons) {
        if (SameIgnoringCase(control, name)) {
            return InputControl{Kind::Key, key};
        }
    }
    constexpr std::array<std::pair<std::string_view, Kind>, 6> axes = {{
        {"scroll", Kind::Scroll},
        {"scroll/y", Kind::ScrollY},
        {"delta", Kind::Delta},
        {"delta/x", Kind::DeltaX},
        {"delta/y", Kind::DeltaY},
        {"position", Kind::Position},
    }};
    for (const auto& [name, kind] : axes) {
        if (SameIgnoringCase(control, name)) {
            // The key is only a filler here; it is read for Kind::Key alone.
            return InputControl{kind, KeyId::A};
        }
    }
    return std::nullopt;
}

// Splits "<Device>/control" into its device and control; false when the path has another form.
bool Split(std::string_view path, std::string_view& device, std::string_view& control) {
    // Four characters are "<>/" plus one more; the test at the end still refuses "<>/a" for its
    // empty device.
    if (path.size() < 4 || path.front() != '<') {
        return false;
    }
    const std::size_t close = path.find('>');
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') {
        return false;
    }
    // In "<Mouse>/delta/x" the '>' is at 6, so the device is the 5 characters from 1 and the
    // control is "delta/x" from 8, its inner slash kept. Both are views into `path` and live no
    // longer than its text.
    device = path.substr(1, close - 1);
    control = path.substr(close + 2);
    return !device.empty() && !control.empty();
}

} // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also compares lengths, so a mere prefix does not match. The
    // casts matter because tolower is undefined for negative values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<InputControl> InputControl::FromPath(std::string_view path) {
    std::string_view device;
    std::string_view control;
    if (!Split(path, device, control)) {
        return std::nullopt;
    }
    if (SameIgnoringCase(device, "Keyboard")) {
        if (const std::optional<KeyId> key = KeyboardKey(control)) {
            return InputControl{Kind::Key, *key};
        }
        return std::nullopt;
    }
    if (SameIgnoringCase(device, "Mouse")) {
        return MouseControl(control);
    }
    return std::nullopt;
}

// The device is not checked against the known ones, so a name that FromPath refuses is still
// returned.
std::string_view InputControl::DeviceOf(std::string_view path) {
    std::string_view device;
    std::string_view control;
    return Split(path, device, control) ? device : std::string_view();
}

Vec2 InputControl::Read(const DeviceInput& input) const {
    switch (kind) {
    case Kind::Key:
        return Vec2(input.KeyHeld(key) ? 1.0f : 0.0f, 0.0f);
    case Kind::Scroll:
        return Vec2(0.0f, input.scrollDelta());
    // A single axis goes in x, unlike Scroll, which puts the same wheel amount in y.
    case Kind::ScrollY:
        return Vec2(input.scrollDelta(), 0.0f);
    case Kind::Delta:
        return input.mouseDelta();
    case Kind::DeltaX:
        return Vec2(input.mouseDelta().x, 0.0f);
    case Kind::DeltaY:
        return Vec2(input.mouseDelta().y, 0.0f);
    case Kind::Position:
        return input.pointerPosition();
    }
    return Vec2(0.0f);
}

bool InputControl::WentDown(const DeviceInput& input) const { return kind == Kind::Key && input.KeyPressed(key); }

bool InputControl::WentUp(const DeviceInput& input) const { return kind == Kind::Key && input.KeyReleased(key); }
