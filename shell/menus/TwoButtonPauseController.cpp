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
    pauseButton->clicked.AddListener([this] { PauseGame(); });
    resumeButton->clicked.AddListener([this] { ResumeGame(); });
}

void TwoButtonPauseController::PauseGame() {
    Clock().timeScale = 0.0f;
    DiagnosticLog::Info("Пауза! (Нажата кнопка 1)");
}

void TwoButtonPauseController::ResumeGame() {
    Clock().timeScale = 1.0f;
    DiagnosticLog::Info("Продолжаем игру! (Нажата кнопка 2)");
}
