/*
 * Lists the fields of RigLens by name and registers the record.
 */
#include "platform/render/RigLens.h"

#include "platform/core/TypeBuilder.h"

void RigLens::Describe(TypeBuilder<RigLens>& type) {
    type.Field("fieldOfView", &RigLens::fieldOfView).Field("roll", &RigLens::roll);
}

GARAGE_REGISTER_RECORD(RigLens)
