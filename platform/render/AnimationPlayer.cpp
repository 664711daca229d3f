/*
 * Keeps a record of the last state restart and exposes it, with the restart operation, by name.
 */
#include "platform/render/AnimationPlayer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"

void AnimationPlayer::Describe(TypeBuilder<AnimationPlayer>& type) {
    type.Field("currentState", &AnimationPlayer::currentState)
        .Field("restartTime", &AnimationPlayer::restartTime)
        .Field("restartCount", &AnimationPlayer::restartCount)
        .Operation("Restart", &AnimationPlayer::Restart);
}
GARAGE_REGISTER_COMPONENT(AnimationPlayer)

void AnimationPlayer::Restart(int state) {
    currentState = state;
    // Two restarts at the same clock time store equal values here; the count still tells them
    // apart.
    restartTime = static_cast<float>(Clock().time);
    ++restartCount;
}
