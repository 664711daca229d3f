/*
 * Binds each button the scene has to one end of the platform's list of quality levels, so a press
 * selects that level and logs it. Both operations are also registered by name.
 */
#include "shell/settings/QualitySettingsManager.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/QualityLevels.h"
#include "platform/ui/PushButton.h"

void QualitySettingsManager::Describe(TypeBuilder<QualitySettingsManager>& type) {
    type.Field("lowButton", &QualitySettingsManager::lowButton)
        .Field("ultraButton", &QualitySettingsManager::ultraButton)
        .Operation("SetLowQuality", &QualitySettingsManager::SetLowQuality)
        .Operation("SetUltraQuality", &QualitySettingsManager::SetUltraQuality);
}
GARAGE_REGISTER_COMPONENT(QualitySettingsManager)

void QualitySettingsManager::OnStart() {
    // A button the scene left out is simply not bound.
    if (PushButton* low = lowButton.Get()) {
        low->clicked.AddListener([this] { SetLowQuality(); });
    }
    if (PushButton* ultra = ultraButton.Get()) {
        ultra->clicked.AddListener([this] { SetUltraQuality(); });
    }
}

void QualitySettingsManager::SetLowQuality() {
    QualityLevels::Select(0, true);
    DiagnosticLog::Info("Низкие настройки применены");
}

void QualitySettingsManager::SetUltraQuality() {
    // The count is read at each call and cast to signed before the subtraction: six names give
    // level 5, and an empty list gives -1, not a huge unsigned number.
    QualityLevels::Select(static_cast<int>(QualityLevels::names().size()) - 1, true);
    DiagnosticLog::Info("Ультра настройки применены");
}
