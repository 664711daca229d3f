#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

/// Shows a panel on the application's very first run and never again.
///
/// The mark ("HasLaunchedBefore") is written and flushed when the panel is shown, not when it is
/// closed, so the panel stays hidden from the next run on whether or not the player closed it.
class FirstTimeLaunch : public SceneComponent {
    GARAGE_COMPONENT(FirstTimeLaunch, SceneComponent);

public:
    /// The panel shown on the first run; required.
    Ref<SceneObject> firstTimePanel;

    /// Hides the panel (the scene's close button).
    void OnClosePanel();

private:
    static constexpr const char* FirstLaunchKey = "HasLaunchedBefore";

    void OnStart() override;
    void SetPanelActive(bool active);
};
