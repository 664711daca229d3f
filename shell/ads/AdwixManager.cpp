/*
 * Passes the scene's advertising requests on to the network object that AdNetwork::Current
 * returns. The start has a fixed order: OnCreate reads the key, and OnStart hands it to Initialize
 * together with the ad types to prepare. Interstitials and rewarded videos are shown only after an
 * IsLoaded query, while the banner calls go straight through.
 */
#include "shell/ads/AdwixManager.h"

#include "platform/core/TypeBuilder.h"
#include "platform/services/AdNetwork.h"
#include "platform/core/DiagnosticLog.h"

#include <charconv>

void AdwixManager::Describe(TypeBuilder<AdwixManager>& type) {
    type.Operation("ShowInterstitialAd", &AdwixManager::ShowInterstitialAd)
        .Operation("ShowRewardedVideoAd", &AdwixManager::ShowRewardedVideoAd)
        .Operation("ShowBannerAd", &AdwixManager::ShowBannerAd)
        .Operation("HideBannerAd", &AdwixManager::HideBannerAd);
}
GARAGE_REGISTER_COMPONENT(AdwixManager)

namespace {

// The types are bit flags joined into one mask; the Show and Hide calls below pass the same flags
// one at a time.
constexpr int kStartupTypes = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;

// The shortest text that reads back as the same number: 5 gives "5", 2.5 gives "2.5".
std::string DefaultNumberText(double value) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 are enough and the error code needs no check. to_chars writes no terminating null, hence
    // the string is built from both ends.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace

void AdwixManager::OnCreate() { appKey = AdNetwork::ConfiguredAppKey(); }

void AdwixManager::OnStart() {
    AdNetwork::Current().Initialize(appKey, kStartupTypes, nullptr);
    DiagnosticLog::Info("Adwix инициализирован. Баннер не показывается автоматически.");
}

void AdwixManager::ShowInterstitialAd() {
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsLoaded(AdType::Interstitial)) {
        ads.Show(AdType::Interstitial);
    } else {
        DiagnosticLog::Info("Межстраничная реклама не загружена");
    }
}

void AdwixManager::ShowRewardedVideoAd() {
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsLoaded(AdType::RewardedVideo)) {
        ads.Show(AdType::RewardedVideo);
    } else {
        DiagnosticLog::Info("Вознаграждающее видео не загружено");
    }
}

// The banner's show type is its own flag: the network shows the banner the start-up enabled.
void AdwixManager::ShowBannerAd() { AdNetwork::Current().Show(AdType::Banner); }

void AdwixManager::HideBannerAd() { AdNetwork::Current().Hide(AdType::Banner); }

void AdwixManager::OnRewardedVideoFinished(double amount, std::string currency) {
    DiagnosticLog::Info("Пользователь получил награду: " + DefaultNumberText(amount) + " " + currency);
}
