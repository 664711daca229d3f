#pragma once

#include "platform/core/SceneComponent.h"

#include <string>

/// The one place where the game talks to the advertising network. It starts the network for
/// interstitials, banners and rewarded videos before its first frame, and offers four operations
/// for menus and buttons; it keeps no state of its own and asks the network at each request.
///
/// The banner is shown only by ShowBannerAd, never by the start-up.
class AdwixManager : public SceneComponent {
    GARAGE_COMPONENT(AdwixManager, SceneComponent);

public:
    /// Shows an interstitial if one is loaded; otherwise logs that none is.
    void ShowInterstitialAd();
    /// Shows a rewarded video if one is loaded; otherwise logs that none is.
    void ShowRewardedVideoAd();
    /// Asks the network to show the banner, without asking first whether one is loaded.
    void ShowBannerAd();
    /// Asks the network to hide the banner, shown or not.
    void HideBannerAd();
    /// Logs a reward; grants nothing. Nothing calls it: the network is started without a listener.
    void OnRewardedVideoFinished(double amount, std::string currency);

private:
    /// The advertising account's application key, from the build's configuration (see AdNetwork).
    std::string appKey;

    void OnCreate() override;
    void OnStart() override;
};
