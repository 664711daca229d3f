/*
 * Registers the component and exposes its carID text for configuration.
 */
#include "vehicle/tuning/CarID.h"

#include "platform/core/TypeBuilder.h"

void CarID::Describe(TypeBuilder<CarID>& type) { type.Field("carID", &CarID::carID); }
GARAGE_REGISTER_COMPONENT(CarID)
