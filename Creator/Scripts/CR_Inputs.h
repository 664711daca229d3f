#pragma once

#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector.h"

/// The object creator's input of one frame, filled by the input manager and read in place by the
/// creation camera and the scene manager. Nothing clamps the fields; the sources keep within the
/// ranges given.
struct CR_Inputs {
    GARAGE_RECORD(CR_Inputs);

    /// Forward (+) or back (-) of the creation camera, -1 to 1.
    float verticalInput = 0.0f;
    /// Right (+) or left (-), -1 to 1.
    float horizontalInput = 0.0f;
    /// Up (+) or down (-), -1 to 1.
    float elevationInput = 0.0f;
    /// Mouse movement of the frame, in pixels, for the camera's look.
    Vec2 mouseInput{0.0f, 0.0f};
    /// Turn of the held object about its x axis, -1 to 1.
    float rotationXInput = 0.0f;
    /// Turn of the held object about its y axis, -1 to 1.
    float rotationYInput = 0.0f;
    /// Wheel value that raises (+) or lowers (-) the held object.
    float scrollInput = 0.0f;

    /// Sets every field to zero.
    void Clear();
};
