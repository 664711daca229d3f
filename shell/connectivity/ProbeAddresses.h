#pragma once

#include "platform/core/DataAsset.h"

#include <string>

/// The addresses the reachability probes fetch, as settings of the game's data, so a test run or
/// another build can point them elsewhere without touching the code.
///
/// Data file: game/assets/ProbeAddresses.json
///     {"type": "ProbeAddresses", "watchdogUrl": "https://...", "popupUrl": "http://..."}
class ProbeAddresses : public DataAsset {
    GARAGE_ASSET(ProbeAddresses, DataAsset);

public:
    /// The resource name of the game's settings.
    static constexpr const char* kResourceName = "ProbeAddresses";

    /// What the watchdog probes: the HTTPS address of a public home page.
    std::string watchdogUrl;
    /// What the on-demand check probes when its scene sets no address: the plain-HTTP form.
    std::string popupUrl;

    /// The game's settings, or null (with an error line) when the data has none.
    static std::shared_ptr<const ProbeAddresses> Load();
};
