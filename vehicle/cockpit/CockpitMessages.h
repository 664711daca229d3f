#pragma once

/// Logged by the pedals and the handbrake lever when their object carries no car controller.
inline constexpr const char* kNoCarOnObjectMessage =
    "Vell_Motrel не найден на объекте. Убедитесь, что скрипт прикреплён к автомобилю с Vell.";
