/*
 * Repeats a web probe on a timer and mirrors each result in a popup's visibility. OnStart reads
 * the address before it sets up the schedule, because every probe takes its address from testUrl.
 * Each tick starts a separate routine, which touches the popup only after its own request has
 * ended.
 */
#include "shell/connectivity/InternetChecker.h"

#include "platform/core/TypeBuilder.h"
#include "platform/services/WebFetch.h"
#include "shell/connectivity/ProbeAddresses.h"

void InternetChecker::Describe(TypeBuilder<InternetChecker>& type) {
    type.Field("noInternetPopup", &InternetChecker::noInternetPopup)
        .Field("checkInterval", &InternetChecker::checkInterval)
        .Operation("CheckInternetConnection", &InternetChecker::CheckInternetConnection);
}
GARAGE_REGISTER_COMPONENT(InternetChecker)

void InternetChecker::OnStart() {
    if (const std::shared_ptr<const ProbeAddresses> addresses = ProbeAddresses::Load()) {
        testUrl = addresses->watchdogUrl;
    }
    // The method is named by a string, so renaming it needs a matching change here that the
    // compiler will not ask for.
    RepeatByName("CheckInternetConnection", 0.0f, checkInterval);
}

void InternetChecker::CheckInternetConnection() { StartRoutine(PerformInternetCheck()); }

Routine InternetChecker::PerformInternetCheck() {
    // No time-out: the probe lasts until the web client reports (it gives up on a stalled one).
    const std::shared_ptr<WebFetch> request = WebFetch::Get(testUrl);
    co_await request->Send();
    if (SceneObject* popup = noInternetPopup.Get()) {
        popup->SetActive(request->result() != WebFetch::Result::Success);
    }
}
