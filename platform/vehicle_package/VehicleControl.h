#pragma once

#include <array>
#include <cstddef>

/// One of the driving controls a player holds down, on the keyboard or on an on-screen button.
///
/// Scene files write the number: 0 throttle, 1 brake (and reverse), 2 steer left, 3 steer right,
/// 4 handbrake, 5 engine start and stop.
enum class VehicleControl {
    Throttle = 0,
    Brake = 1,
    Left = 2,
    Right = 3,
    Handbrake = 4,
    Engine = 5,
};

/// Number of VehicleControl values.
inline constexpr std::size_t kVehicleControlCount = 6;

/// Which controls are held, indexed by VehicleControl.
using HeldVehicleControls = std::array<bool, kVehicleControlCount>;

inline bool IsHeld(const HeldVehicleControls& held, VehicleControl control) {
    return held[static_cast<std::size_t>(control)];
}
