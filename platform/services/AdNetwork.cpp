/*
 * Answers ad calls from two sets of type flags: those accepted by the latest Initialize and those
 * the inventory holds. An ad counts as loaded when both sets cover its type. The inventory is read
 * from the game data when a query first needs it, unless SetLoadedTypes has supplied it, and is
 * then kept. Initialize, IsLoaded, Show and Hide add to the call record before anything else, so
 * refused calls appear there too.
 */
#include "platform/services/AdNetwork.h"

#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"

#include <algorithm>
#include <cstdlib>

void AdInventory::Describe(TypeBuilder<AdInventory>& type) {
    type.Field("interstitialLoaded", &AdInventory::interstitialLoaded)
        .Field("bannerLoaded", &AdInventory::bannerLoaded)
        .Field("rewardedVideoLoaded", &AdInventory::rewardedVideoLoaded);
}
GARAGE_REGISTER_ASSET(AdInventory)

int AdInventory::LoadedTypes() const {
    // The three flags share no bits, so their union keeps them apart: with all three loaded it is
    // 3 | 4 | 128 = 135.
    return (interstitialLoaded ? AdType::Interstitial : 0) | (bannerLoaded ? AdType::Banner : 0) |
           (rewardedVideoLoaded ? AdType::RewardedVideo : 0);
}

namespace {

constexpr std::size_t kAppKeyLength = 48;
constexpr const char* kAppKeyVariable = "GARAGE_ADWIX_APP_KEY";
constexpr const char* kInventoryName = "AdInventory";

// Interstitial takes two bits, so the whole mask must be present: Covers(135, 3) is true but
// Covers(1, 3) is false. Type 0 is ruled out first, because its empty mask would match every set.
bool Covers(int set, int type) { return type != 0 && (set & type) == type; }

std::string TypeName(int type) {
    switch (type) {
    case AdType::Interstitial:
        return "interstitial";
    case AdType::Banner:
        return "banner";
    case AdType::RewardedVideo:
        return "rewarded video";
    default:
        return "ad type " + std::to_string(type);
    }
}

} // namespace

AdNetwork::AdNetwork(Runtime&) {}

AdNetwork& AdNetwork::Current() { return Runtime::Current().Service<AdNetwork>(); }

std::string AdNetwork::ConfiguredAppKey() {
    const char* value = std::getenv(kAppKeyVariable);
    return value == nullptr ? std::string() : std::string(value);
}

bool AdNetwork::IsWellFormedAppKey(std::string_view appKey) {
    return appKey.size() == kAppKeyLength && std::all_of(appKey.begin(), appKey.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void AdNetwork::Record(std::string_view call, int type) { calls_.push_back(std::string(call) + " " + std::to_string(type)); }

void AdNetwork::Initialize(const std::string& appKey, int types, AdNetworkListener*) {
    Record("Initialize", types);
    ++initializeCount_;
    // The key is a secret of the advertising account: what is wrong with it is said, never the key.
    if (appKey.empty()) {
        // A refused start also drops the types of an earlier successful one, so nothing counts as
        // loaded until a start with a well-formed key.
        initializedTypes_ = 0;
        DiagnosticLog::Warning(std::string("AdNetwork: no application key is configured (") + kAppKeyVariable +
                               "); no ads will load");
        return;
    }
    if (!IsWellFormedAppKey(appKey)) {
        initializedTypes_ = 0;
        DiagnosticLog::Warning("AdNetwork: the application key is not 48 lower-case hexadecimal digits; no ads will load");
        return;
    }
    // The new set replaces the old one and is not merged: starting for 3 and then for 4 leaves
    // just the banner.
    initializedTypes_ = types;
    DiagnosticLog::Info("AdNetwork: initialised for ad types " + std::to_string(types));
}

int AdNetwork::LoadedTypes() {
    if (!inventoryRead_) {
        // Marked before the attempt, so a missing asset is looked up and warned about once. If the
        // game data is not open at this moment, the set stays 0 until SetLoadedTypes is called.
        inventoryRead_ = true;
        GameData* data = Runtime::Current().FindService<GameData>();
        if (data != nullptr && data->IsOpen()) {
            std::string error;
            const std::shared_ptr<DataAsset> asset = data->LoadAsset(kInventoryName, error);
            if (asset != nullptr && &asset->Type() == &AdInventory::StaticType()) {
                inventoryTypes_ = static_cast<const AdInventory&>(*asset).LoadedTypes();
            } else {
                DiagnosticLog::Warning("AdNetwork: no ad inventory, so no ads are loaded: " +
                                       (error.empty() ? std::string(kInventoryName) + " is not an AdInventory" : error));
            }
        }
    }
    return inventoryTypes_;
}

void AdNetwork::SetLoadedTypes(int types) {
    // Counts as the read, so a later query does not overwrite this set with the one from the game
    // data.
    inventoryRead_ = true;
    inventoryTypes_ = types;
}

bool AdNetwork::IsLoaded(int type) {
    Record("IsLoaded", type);
    return Covers(initializedTypes_, type) && Covers(LoadedTypes(), type);
}

// Worked out afresh on each call and not recorded. Show(4) before Initialize returns false, yet
// its request stands: once the network is started for 135 and the inventory has a banner, this
// turns true without another Show.
bool AdNetwork::IsBannerShowing() {
    return bannerRequested_ && Covers(initializedTypes_, AdType::Banner) && Covers(LoadedTypes(), AdType::Banner);
}

bool AdNetwork::Show(int type) {
    Record("Show", type);
    if (type == AdType::Banner) {
        bannerRequested_ = true;
    }
    const bool loaded = Covers(initializedTypes_, type) && Covers(LoadedTypes(), type);
    DiagnosticLog::Info("AdNetwork: " + std::string(loaded ? "showing " : "no ad loaded to show: ") + TypeName(type));
    return loaded;
}

void AdNetwork::Hide(int type) {
    Record("Hide", type);
    if (type == AdType::Banner) {
        bannerRequested_ = false;
    }
    DiagnosticLog::Info("AdNetwork: hiding " + TypeName(type));
}
