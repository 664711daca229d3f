#pragma once

#include "platform/core/DataAsset.h"
#include "platform/time/Runtime.h"

#include <string>
#include <string_view>
#include <vector>

/// Ad-type flags of the advertising SDK; a set of types is their bitwise union.
struct AdType {
    static constexpr int Interstitial = 3;
    static constexpr int Banner = 4;
    static constexpr int RewardedVideo = 128;
};

/// Which ads the stand-in advertising network has ready, as the game's data gives it.
///
/// Data file: game/assets/AdInventory.json
///     {"type": "AdInventory", "interstitialLoaded": true, "bannerLoaded": true, "rewardedVideoLoaded": false}
class AdInventory : public DataAsset {
    GARAGE_ASSET(AdInventory, DataAsset);

public:
    bool interstitialLoaded = false;
    bool bannerLoaded = false;
    bool rewardedVideoLoaded = false;

    /// The loaded types as a set of AdType flags.
    int LoadedTypes() const;
};

/// Receives the advertising network's events.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnRewardedVideoFinished(double amount, const std::string& currency) = 0;
};

/// The advertising SDK, as a local stand-in with the SDK's calls: it never reaches the network.
///
/// Ads of a type are loaded when the network was initialised for the type with a well-formed
/// application key (48 lower-case hexadecimal digits) and the inventory has them: "AdInventory"
/// from the game's data, read on first use, or what a script or test set with SetLoadedTypes.
/// Showing an ad only records it; the stand-in delivers no events to its listener. Every call is
/// recorded (Calls) and logged as an information line starting "AdNetwork: ".
///
/// The application key is never written to the log, to an error or to the call record.
class AdNetwork : public RuntimeService {
public:
    explicit AdNetwork(Runtime& runtime);

    /// The current runtime's advertising network.
    static AdNetwork& Current();
    /// The application key of the build's configuration: the environment variable
    /// GARAGE_ADWIX_APP_KEY, or "" when it is not set.
    static std::string ConfiguredAppKey();
    /// True for 48 lower-case hexadecimal digits.
    static bool IsWellFormedAppKey(std::string_view appKey);

    /// Starts the network for a set of ad types; a second call starts it again (and is recorded).
    /// A missing or malformed key is logged as a warning (without the key) and loads nothing.
    void Initialize(const std::string& appKey, int types, AdNetworkListener* listener);
    /// True when an ad of the type is ready to show now.
    bool IsLoaded(int type);
    /// Shows an ad of the type; false when none is loaded. For the banner the request stands:
    /// the banner shows whenever one is loaded, until Hide.
    bool Show(int type);
    /// Hides the banner; other types cannot be hidden.
    void Hide(int type);

    /// Replaces the inventory's loaded types (a set of AdType flags).
    void SetLoadedTypes(int types);
    /// True while the banner is requested and loaded.
    bool IsBannerShowing();

    /// Every call so far, in order: "Initialize 135", "IsLoaded 3", "Show 4", "Hide 4".
    const std::vector<std::string>& Calls() const { return calls_; }
    int InitializeCount() const { return initializeCount_; }

private:
    int LoadedTypes();
    void Record(std::string_view call, int type);

    std::vector<std::string> calls_;
    int initializeCount_ = 0;
    int initializedTypes_ = 0;
    int inventoryTypes_ = 0;
    bool inventoryRead_ = false;
    bool bannerRequested_ = false;
};
