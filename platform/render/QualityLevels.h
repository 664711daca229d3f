#pragma once

#include "platform/core/DataAsset.h"
#include "platform/core/TypeBuilder.h"

#include <string>
#include <vector>

/// One quality level: its name and the render settings that selecting it applies.
struct QualityLevel {
    GARAGE_RECORD(QualityLevel);

    std::string name;
    /// Anisotropic texture filtering, as a number: 0 off, else the filtering level (2, 4, 8, 16).
    int anisotropicMode = 0;
    /// How many mip-map levels are skipped at the top: 0 full-size textures, 1 half, 2 quarter.
    int textureMipLimit = 0;
    /// Vertical sync: 0 off, else the number of screen refreshes per frame.
    int vSyncCount = 0;
    /// Multisampling (0, 2, 4 or 8 samples); the expensive change of a level.
    int antiAliasing = 0;
};

/// The game's quality levels as its data lists them.
///
/// Data file: game/assets/QualityLevels.json
///
///     {"type": "QualityLevelList", "defaultLevel": 2,
///      "levels": [{"name": "Very Low", "anisotropicMode": 0, "textureMipLimit": 2, "vSyncCount": 0}, ...]}
class QualityLevelList : public DataAsset {
    GARAGE_ASSET(QualityLevelList, DataAsset);

public:
    /// The resource name QualityLevels reads the game's levels from.
    static constexpr const char* kResourceName = "QualityLevels";

    std::vector<QualityLevel> levels;
    /// The level in effect when the game starts.
    int defaultLevel = 0;

    /// At least one level, every level named, and the default one of them.
    bool CheckValues(std::string& problem) const override;
};

/// The render quality of the current runtime: the selected level and the settings it applied,
/// which can also be changed one by one afterwards.
///
/// The levels come from the game's data (the asset "QualityLevels", a QualityLevelList), read
/// when quality is first used; a runtime without that asset uses the six built-in levels "Very
/// Low", "Low", "Medium", "High", "Very High" and "Ultra", starting at "Medium". Nothing here is
/// persisted: every run starts at the default level.
class QualityLevels {
public:
    /// The level names, in level order.
    static const std::vector<std::string>& names();
    /// The number of levels.
    static int count();
    /// The selected level's index.
    static int current();
    /// The settings of a level; `level` must be 0 to count() − 1.
    static const QualityLevel& Level(int level);

    /// Selects a level and applies its anisotropic filtering, texture mip limit and vertical sync;
    /// its anti-aliasing (the expensive change) only when `applyExpensiveChanges`, else that
    /// stays as it was. A level outside the list is refused with one warning and changes nothing.
    /// True when the level was selected.
    static bool Select(int level, bool applyExpensiveChanges);

    /// The settings in effect (from the last level selected, or set one by one). The setters
    /// take the number as given: what a number means is the renderer's business.
    static int anisotropicMode();
    static void SetAnisotropicMode(int mode);
    static int textureMipLimit();
    static void SetTextureMipLimit(int limit);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static int antiAliasing();
};
