#include "vehicle/instruments/Speedometer.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Rounding.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/ui/TextBlock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <algorithm>
#include <string>

void Speedometer::Describe(TypeBuilder<Speedometer>& type) {
    type.Field("speedText", &Speedometer::speedText);
}
GARAGE_REGISTER_COMPONENT(Speedometer)

void Speedometer::OnStart() {
    if (!IsAlive(speedText)) {
        DiagnosticLog::Error(
            "Ссылка на Skrivo_Text не установлена. Убедитесь, что вы привязали текстовый объект в "
            "инспекторе.",
            this);
        SetEnabled(false);
        return;
    }
    FindCarController();
}

void Speedometer::FindCarController() {
    carController_ = Ref<VehicleController>(FindFirstInScene<VehicleController>());
    if (IsAlive(carController_)) {
        DiagnosticLog::Info("Vell_Motrel найден.", this);
    } else {
        DiagnosticLog::Warning("Vell_Motrel пока не найден. Ожидание появления автомобиля...", this);
    }
}

void Speedometer::OnFrame() {
    if (!IsAlive(carController_)) {
        // A car found now is shown from the next frame step on.
        FindCarController();
        return;
    }
    const int speed = std::max(0, WholePart(carController_->speed));
    if (speed == previousSpeed_) {
        return;
    }
    previousSpeed_ = speed;
    // The text may have gone since the start step; the value is still taken so that the comparison
    // goes on from what the car did.
    if (IsAlive(speedText)) {
        speedText->text = std::to_string(speed);
    }
}
