#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/routines/Routine.h"

#include <string>

/// The reachability watchdog: probes a public web page at once when it starts and then every
/// `checkInterval` seconds of scaled time, and keeps the popup shown exactly while the latest probe
/// to complete has failed.
///
/// Probes overlap freely: a slow one does not hold up the next, and each sets the popup from its
/// own result when it completes. Nothing is logged. The address is the game's "ProbeAddresses"
/// setting `watchdogUrl`, not something a scene can change.
class InternetChecker : public SceneComponent {
    GARAGE_COMPONENT(InternetChecker, SceneComponent);

public:
    /// The popup shown while the internet cannot be reached; optional (results are dropped).
    Ref<SceneObject> noInternetPopup;
    /// Seconds of scaled time between probes; read once, when the component starts. With 0 or less
    /// the watchdog probes once.
    float checkInterval = 5.0f;

private:
    /// The address probed, read from the game's settings when the component starts.
    std::string testUrl;

    void OnStart() override;
    /// Starts one probe; called only by the repeating schedule.
    void CheckInternetConnection();
    Routine PerformInternetCheck();
};
