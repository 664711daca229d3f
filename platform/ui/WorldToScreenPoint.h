#pragma once

#include "platform/math/Vector.h"

class ViewCamera;

/// The screen point (pixels, origin bottom-left; z the depth in front of the camera) of a world
/// position as `camera` sees it. Without a camera the position is taken as already on a canvas
/// drawn in screen space, so it comes back unchanged.
Vec3 WorldToScreenPoint(const ViewCamera* camera, Vec3 world);
