#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"

class VehicleController;
class ViewCamera;

/// The vehicle package's registry: which car the player drives and which camera is the main one.
///
/// A runtime service rather than a scene object, so that it always exists (it is created on first
/// use) and outlives scene changes; what it refers to does not, and a car or camera that goes with
/// its scene simply reads as none.
class VehicleSceneManager : public RuntimeService {
public:
    explicit VehicleSceneManager(Runtime& runtime);

    /// The registry of the current runtime (created on first use).
    static VehicleSceneManager& Instance();

    /// The player's car, or none (not alive) before one is registered or once it is gone.
    Ref<VehicleController> activePlayerVehicle() const { return activePlayerVehicle_; }
    /// Makes this car the player's; the one registered before stays in the scene.
    void RegisterPlayerVehicle(VehicleController& vehicle);

    /// The camera set with SetActiveMainCamera while it exists, else the scene's main camera
    /// (ViewCamera::Main), else none.
    Ref<ViewCamera> activeMainCamera() const;
    /// Overrides the scene's main camera; null goes back to it.
    void SetActiveMainCamera(ViewCamera* camera);

private:
    Ref<VehicleController> activePlayerVehicle_;
    Ref<ViewCamera> activeMainCamera_;
};
