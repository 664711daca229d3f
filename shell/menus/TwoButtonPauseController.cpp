/*
 * Binds two buttons to the clock's time scale, which is the only state it changes; it does not
 * record whether the game is paused.
 */
#include "shell/menus/TwoButtonPauseController.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/PushButton.h"

void TwoButtonPauseController::Describe(TypeBuilder<TwoButtonPauseController>& type) {
    type.Field("pauseButton", &TwoButtonPauseController::pauseButton)
        .Field("resumeButton", &TwoButtonPauseController::resumeButton);
}
GARAGE_REGISTER_COMPONENT(TwoButtonPauseController)

void TwoButtonPauseController::OnStart() {
    // A button the scene left out is simply not bound.
    if (PushButton* pause = pauseButton.Get()) {
        pause->clicked.AddListener([this] { PauseGame(); });
    }
    if (PushButton* resume = resumeButton.Get()) {
        resume->clicked.AddListener([this] { ResumeGame(); });
    }
}

void TwoButtonPauseController::PauseGame() {
    // The scale is set, not toggled, so a second press leaves the game paused. Steps computed from
    // the scaled deltaTime, such as the side menu's slide, become 0 until the scale is raised
    // again.
    Clock().timeScale = 0.0f;
    DiagnosticLog::Info("Пауза! (Нажата кнопка 1)");
}

void TwoButtonPauseController::ResumeGame() {
    Clock().timeScale = 1.0f;
    DiagnosticLog::Info("Продолжаем игру! (Нажата кнопка 2)");
}
