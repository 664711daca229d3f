#pragma once

#include "platform/core/SceneComponent.h"

/// Counts the object creator's six class-wide input events while it is enabled, so that input
/// scripts can check that each press raised its event once (nothing else in the scene shows them
/// until the creator's placing mode listens to them).
class InputEventCounter : public SceneComponent {
    GARAGE_COMPONENT(InputEventCounter, SceneComponent);

public:
    int lmbPressed = 0;
    int lmbCanceled = 0;
    int placed = 0;
    int destroyed = 0;
    int resetted = 0;
    int frozen = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};
