#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class PushButton;

/// Two buttons: the lowest and the highest quality level the project defines. Nothing is stored.
class QualitySettingsManager : public SceneComponent {
    GARAGE_COMPONENT(QualitySettingsManager, SceneComponent);

public:
    Ref<PushButton> lowButton;
    Ref<PushButton> ultraButton;

    /// Selects level 0 and logs.
    void SetLowQuality();
    /// Selects the last level and logs.
    void SetUltraQuality();

private:
    void OnStart() override;
};
