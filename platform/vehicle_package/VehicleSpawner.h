#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <string_view>

class VehicleController;

/// Spawns the player's chosen car where it stands.
///
/// At its start it reads the integer "SelectedVellVehicle" from the preferences store (0 when
/// absent) and spawns that entry of the scene's VehicleCatalogue.
class VehicleSpawner : public SceneComponent {
    GARAGE_COMPONENT(VehicleSpawner, SceneComponent);

public:
    /// The preferences key holding the chosen car's position in the catalogue.
    static constexpr std::string_view kSelectedVehicleKey = "SelectedVellVehicle";

    /// Copies catalogue entry `index` at this spawner's world position and rotation, makes it
    /// controllable with its engine running and registers it as the active player vehicle. Without
    /// a catalogue, with an index outside it or an entry that is no car, one error line is logged
    /// and nothing is spawned (null).
    VehicleController* SpawnVehicle(int index);
    /// Removes the car this spawner spawned last (at the end of the frame), then spawns catalogue
    /// entry `index` as SpawnVehicle does: how the game scene switches the player's car.
    VehicleController* ReplaceVehicle(int index);

    /// The car this spawner spawned last, or none.
    Ref<VehicleController> spawnedVehicle() const { return spawned_; }

private:
    void OnStart() override;

    Ref<VehicleController> spawned_;
};
