#pragma once

#include "platform/core/TypeBuilder.h"

/// The optics a camera rig hands to the camera it drives.
struct RigLens {
    GARAGE_RECORD(RigLens);

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Turn of the view about the viewing direction, in degrees (the horizon tilts the other way).
    float roll = 0.0f;
};
