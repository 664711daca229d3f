/*
 * Registers the catalogue component and exposes its ordered car list as "vehicles".
 */
#include "platform/vehicle_package/VehicleCatalogue.h"

#include "platform/core/TypeBuilder.h"

void VehicleCatalogue::Describe(TypeBuilder<VehicleCatalogue>& type) {
    type.Field("vehicles", &VehicleCatalogue::vehicles);
}

GARAGE_REGISTER_COMPONENT(VehicleCatalogue)
