/*
 * Describes the input record's seven fields by name and resets it; Clear assigns a newly built
 * record, so the header's initial values decide what a cleared field holds.
 */
#include "Creator/Scripts/CR_Inputs.h"

#include "platform/core/TypeBuilder.h"

void CR_Inputs::Describe(TypeBuilder<CR_Inputs>& type) {
    type.Field("verticalInput", &CR_Inputs::verticalInput)
        .Field("horizontalInput", &CR_Inputs::horizontalInput)
        .Field("elevationInput", &CR_Inputs::elevationInput)
        .Field("mouseInput", &CR_Inputs::mouseInput)
        .Field("rotationXInput", &CR_Inputs::rotationXInput)
        .Field("rotationYInput", &CR_Inputs::rotationYInput)
        .Field("scrollInput", &CR_Inputs::scrollInput);
}
GARAGE_REGISTER_RECORD(CR_Inputs)

void CR_Inputs::Clear() { *this = CR_Inputs{}; }
