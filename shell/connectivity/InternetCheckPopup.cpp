/*
 * Runs one web probe per request and reports a failure through a popup. CheckInternetConnection
 * only starts the routine and returns, so the result arrives later, once the awaited Send has
 * finished. The routine settles the address and the time-out before sending, then either logs the
 * success or shows the popup and sets its label.
 */
#include "shell/connectivity/InternetCheckPopup.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/WebFetch.h"
#include "shell/connectivity/ProbeAddresses.h"

#include <algorithm>
#include <cmath>

void InternetCheckPopup::Describe(TypeBuilder<InternetCheckPopup>& type) {
    type.Field("timeout", &InternetCheckPopup::timeout)
        .Field("testUrl", &InternetCheckPopup::testUrl)
        .Field("noInternetPopup", &InternetCheckPopup::noInternetPopup)
        .Field("messageText", &InternetCheckPopup::messageText)
        .Operation("CheckInternetConnection", &InternetCheckPopup::CheckInternetConnection)
        .Operation("ClosePopup", &InternetCheckPopup::ClosePopup);
}
GARAGE_REGISTER_COMPONENT(InternetCheckPopup)

int InternetCheckPopup::WholeSeconds(float seconds) {
    // Negative and NaN values ask for no sensible limit; they mean none, like 0. A day is far more
    // than any probe needs and keeps the conversion defined.
    constexpr float kMostSeconds = 86400.0f;
    // The test is negated so that NaN, which fails every comparison, returns 0 as well; `seconds <
    // 1.0f` would let it through to the cast.
    if (!(seconds >= 1.0f)) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::min(seconds, kMostSeconds)));
}

void InternetCheckPopup::CheckInternetConnection() { StartRoutine(CheckInternetRoutine()); }

void InternetCheckPopup::ClosePopup() {
    if (SceneObject* popup = noInternetPopup.Get()) {
        popup->SetActive(false);
    }
}

Routine InternetCheckPopup::CheckInternetRoutine() {
    // Works on a copy, so an address taken from the settings serves this probe only and testUrl
    // keeps what the scene set.
    std::string url = testUrl;
    if (url.empty()) {
        if (const std::shared_ptr<const ProbeAddresses> addresses = ProbeAddresses::Load()) {
            url = addresses->popupUrl;
        }
    }
    const std::shared_ptr<WebFetch> request = WebFetch::Get(url);
    request->timeout = WholeSeconds(timeout);
    co_await request->Send();
    if (request->result() == WebFetch::Result::Success) {
        DiagnosticLog::Info("Интернет подключен");
        co_return;
    }
    // Looked up after the wait, because the popup may have been destroyed while the probe ran.
    SceneObject* popup = noInternetPopup.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetActive(true);
    if (TextLabel* label = messageText.Get()) {
        label->text = "Нет интернет-соединения!";
    }
}
