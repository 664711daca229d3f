#pragma once

#include "platform/math/Vector.h"

#include <optional>

class SceneObject;

/// Where a pointer must go to press a UI element: the centre of its screen rectangle, when the
/// element is active in the hierarchy under canvases that are all enabled; otherwise empty.
/// (Whether something else covers that point is the hit test's business, not this one's.)
std::optional<Vec2> UiElementScreenPoint(const SceneObject& element);
