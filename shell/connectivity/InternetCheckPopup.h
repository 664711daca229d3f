#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/routines/Routine.h"
#include "platform/ui/TextLabel.h"

#include <string>

/// The on-demand reachability check: a scene control calls CheckInternetConnection, which probes a
/// web page with a time-out; a failure shows the popup with its warning, a success is only logged.
/// The popup stays until ClosePopup, even when a later check succeeds.
///
/// Every call starts a probe of its own; they do not wait for one another.
class InternetCheckPopup : public SceneComponent {
    GARAGE_COMPONENT(InternetCheckPopup, SceneComponent);

public:
    // Настройки
    /// Time-out of a probe in seconds, handed to the web client as whole seconds truncated toward
    /// zero (2.9 gives 2, 0.5 gives 0); 0 means none.
    float timeout = 2.0f;
    /// The address probed; empty: the game's "ProbeAddresses" setting `popupUrl`.
    std::string testUrl;

    // Окно предупреждения
    /// The popup shown on failure; optional (a failure is then dropped).
    Ref<SceneObject> noInternetPopup;
    /// The popup's message label; optional.
    Ref<TextLabel> messageText;

    /// Starts a probe.
    void CheckInternetConnection();
    /// Hides the popup, if there is one.
    void ClosePopup();

    /// The time-out handed to the web client for a time-out field value.
    static int WholeSeconds(float seconds);

private:
    Routine CheckInternetRoutine();
};
