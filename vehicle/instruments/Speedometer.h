#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class TextBlock;
class VehicleController;

/// The on-screen speed: the whole km/h of the first car in the scene, written into `speedText` only
/// when it changes. It finds the car by itself and looks again, every frame, while there is none.
class Speedometer : public SceneComponent {
    GARAGE_COMPONENT(Speedometer, SceneComponent);

public:
    /// The on-screen speed text.
    Ref<TextBlock> speedText;

    /// The car found by the latest look-up; none until one is found.
    const Ref<VehicleController>& carController() const { return carController_; }
    /// The last value written, 0 before the first write.
    int previousSpeed() const { return previousSpeed_; }

private:
    void OnStart() override;
    void OnFrame() override;

    void FindCarController();

    Ref<VehicleController> carController_;
    int previousSpeed_ = 0;
};
