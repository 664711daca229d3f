/*
 * Rewrites the speed and drive-mode texts from the configured car in every frame step and keeps no
 * state between frames. When the car or either text is gone, neither text is written.
 */
#include "vehicle/instruments/VellSpeedometerDisplay3D.h"

#include "platform/core/TypeBuilder.h"
#include "platform/math/Rounding.h"
#include "platform/ui/WorldTextBlock.h"
#include "platform/vehicle_package/VehicleController.h"

void VellSpeedometerDisplay3D::Describe(TypeBuilder<VellSpeedometerDisplay3D>& type) {
    type.Field("car", &VellSpeedometerDisplay3D::car)
        .Field("speedText3D", &VellSpeedometerDisplay3D::speedText3D)
        .Field("gearText3D", &VellSpeedometerDisplay3D::gearText3D);
}
GARAGE_REGISTER_COMPONENT(VellSpeedometerDisplay3D)

std::string VellSpeedometerDisplay3D::DriveModeLetter(bool engineRunning, int direction) {
    // The engine test comes first, so a direction of -1 still gives P with the engine off; with it
    // running, 0 gives D just as 1 does.
    if (!engineRunning) {
        return "P";
    }
    return direction == -1 ? "R" : "D";
}

void VellSpeedometerDisplay3D::OnFrame() {
    if (!IsAlive(car) || !IsAlive(speedText3D) || !IsAlive(gearText3D)) {
        return;
    }
    speedText3D->text = std::to_string(RoundToEven(car->speed));
    gearText3D->text = DriveModeLetter(car->engineRunning, car->direction);
}
