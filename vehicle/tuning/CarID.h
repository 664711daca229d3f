#pragma once

#include "platform/core/SceneComponent.h"

#include <string>

/// Names a car in its template. Data only: nothing reads it, and the tuning keys come from the
/// car's UniversalCarTuner, not from here.
class CarID : public SceneComponent {
    GARAGE_COMPONENT(CarID, SceneComponent);

public:
    std::string carID;
};
