#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class VehicleCatalogue;
class VehicleController;

/// The demo scene's helper: which catalogue the scene offers and which car the player drives.
class VehicleDemoHelper : public SceneComponent {
    GARAGE_COMPONENT(VehicleDemoHelper, SceneComponent);

public:
    /// The scene's catalogue; when not configured, the first one in the scene at the start.
    Ref<VehicleCatalogue> catalogue;

    /// The car the player drives now (the active player vehicle), or none.
    Ref<VehicleController> CurrentVehicle() const;

private:
    void OnStart() override;
};
