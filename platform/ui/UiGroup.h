#pragma once

#include "platform/core/SceneComponent.h"

#include <vector>

/// Settings shared by a whole branch of UI: its opacity, whether its controls take input, and
/// whether its graphics can be hit by pointers.
///
/// Groups combine down the hierarchy: alphas multiply, and one group with `interactable` or
/// `blocksRaycasts` false switches that off for everything below it. A disabled group component
/// has no effect. An alpha of 0 hides a branch but leaves it hittable; `blocksRaycasts` decides that.
class UiGroup : public SceneComponent {
    GARAGE_COMPONENT(UiGroup, SceneComponent);

public:
    /// Opacity 0..1 applied to every graphic below.
    float alpha = 1.0f;
    /// False makes every control below ignore input.
    bool interactable = true;
    /// False lets pointers pass through every graphic below.
    bool blocksRaycasts = true;

    /// The product of the alphas of the enabled groups on the object and its ancestors.
    static float AlphaAt(const SceneObject& object);
    /// False when an enabled group on the object or an ancestor is not interactable.
    static bool InteractableAt(const SceneObject& object);
    /// False when an enabled group on the object or an ancestor does not block raycasts.
    static bool BlocksRaycastsAt(const SceneObject& object);
    /// Every group on the object and its ancestors, enabled or not, nearest first, into `out`
    /// (cleared first).
    static void CollectGroupsAt(const SceneObject& object, std::vector<const UiGroup*>& out);
};
