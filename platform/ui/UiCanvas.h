#pragma once

#include "platform/core/SceneComponent.h"

/// The root of a piece of UI, drawn over the whole screen.
///
/// While the canvas component is disabled, nothing under it is drawn or hit by pointers. Of two
/// canvases, the one with the higher `sortOrder` is on top; with equal orders the later one in the
/// hierarchy is. Canvases nested in another canvas draw in hierarchy order within the outermost one,
/// whose sortOrder alone counts.
class UiCanvas : public SceneComponent {
    GARAGE_COMPONENT(UiCanvas, SceneComponent);

public:
    int sortOrder = 0;

    /// The outermost canvas above or on the object, or null when it is not under any canvas.
    static const UiCanvas* RootCanvasOf(const SceneObject& object);
    /// True when the object is under at least one canvas and every canvas above it is enabled.
    static bool IsShownOnCanvas(const SceneObject& object);
};
