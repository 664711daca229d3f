#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class PushButton;

/// A pause button and a resume button: they stop game time for everything (time scale 0) and
/// start it again (time scale 1, whatever it was before the pause).
class TwoButtonPauseController : public SceneComponent {
    GARAGE_COMPONENT(TwoButtonPauseController, SceneComponent);

private:
    void OnStart() override;
    void PauseGame();
    void ResumeGame();

    Ref<PushButton> pauseButton;
    Ref<PushButton> resumeButton;
};
