#pragma once

#include "platform/core/SceneComponent.h"

/// An animation state player on a UI element. Headless nothing is animated: the player records
/// which state it was last (re)started on and when, for behaviours and scripts to read.
class AnimationPlayer : public SceneComponent {
    GARAGE_COMPONENT(AnimationPlayer, SceneComponent);

public:
    /// The state last started; -1 before any.
    int currentState = -1;
    /// Scaled game time of the last restart, in seconds.
    float restartTime = 0.0f;
    /// How many times a state was (re)started.
    int restartCount = 0;

    /// Plays `state` from its beginning, whether or not it is the state playing now.
    void Restart(int state);
};
