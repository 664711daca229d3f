/*
 * Holds the quality levels of a runtime and the settings now in force. The state starts from the
 * built-in table, or from the QualityLevelList asset when that loads, and applies the default
 * level. After that, the static QualityLevels functions read and change this one state: Select
 * copies a level's settings into it, and the setters change single values without touching the
 * level they came from.
 */
#include "platform/render/QualityLevels.h"

#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"

#include <cassert>

void QualityLevel::Describe(TypeBuilder<QualityLevel>& type) {
    type.Field("name", &QualityLevel::name)
        .Field("anisotropicMode", &QualityLevel::anisotropicMode)
        .Field("textureMipLimit", &QualityLevel::textureMipLimit)
        .Field("vSyncCount", &QualityLevel::vSyncCount)
        .Field("antiAliasing", &QualityLevel::antiAliasing);
}

GARAGE_REGISTER_RECORD(QualityLevel)

void QualityLevelList::Describe(TypeBuilder<QualityLevelList>& type) {
    type.Field("levels", &QualityLevelList::levels).Field("defaultLevel", &QualityLevelList::defaultLevel);
}

// Stops at the first problem found and describes it in `problem`, which is left alone when the
// list is valid.
bool QualityLevelList::CheckValues(std::string& problem) const {
    if (levels.empty()) {
        problem = "\"levels\" must list at least one quality level";
        return false;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name.empty()) {
            problem = "levels: item " + std::to_string(i) + ": a quality level needs a \"name\"";
            return false;
        }
    }
    // The empty list has to be rejected before this point: size() - 1 is unsigned and would wrap
    // round in the message.
    if (defaultLevel < 0 || defaultLevel >= static_cast<int>(levels.size())) {
        problem = "\"defaultLevel\" must be one of the levels, 0 to " + std::to_string(levels.size() - 1);
        return false;
    }
    return true;
}

GARAGE_REGISTER_ASSET(QualityLevelList)

namespace {

std::vector<QualityLevel> BuiltInLevels() {
    // name, anisotropic filtering, texture mip limit, vertical sync, anti-aliasing
    // clang-format off
    return {
        {"Very Low",   0, 2, 0, 0},
        {"Low",        0, 1, 0, 0},
        {"Medium",     2, 0, 1, 0},
        {"High",       4, 0, 1, 2},
        {"Very High",  8, 0, 1, 4},
        {"Ultra",     16, 0, 1, 8},
    };
    // clang-format on
}
// Index into the built-in table, here "Medium"; it must stay within the table if rows are removed.
constexpr int kBuiltInDefault = 2;

/// The runtime's quality state.
class QualityState : public RuntimeService {
public:
    explicit QualityState(Runtime& runtime) {
        int start = kBuiltInDefault;
        levels_ = BuiltInLevels();
        GameData* data = runtime.FindService<GameData>();
        if (data != nullptr && data->HasAsset(QualityLevelList::kResourceName)) {
            std::string error;
            auto list = std::dynamic_pointer_cast<QualityLevelList>(
                data->LoadAsset(QualityLevelList::kResourceName, error));
            if (list) {
                // The levels are copied, so a later change to the asset does not reach this state.
                levels_ = list->levels;
                start = list->defaultLevel;
            } else {
                // After a failed load the built-in levels and their default stay in use. An empty
                // error means that the asset loaded but has another type.
                DiagnosticLog::Error(
                    error.empty() ? std::string("asset \"QualityLevels\" is not a QualityLevelList") : error);
            }
        }
        // Names are kept in a list of their own, at the same indices as the levels, so that
        // names() can return a reference.
        for (const QualityLevel& level : levels_) {
            names_.push_back(level.name);
        }
        // The costly settings are included here, or anti-aliasing would stay 0 whatever the
        // starting level asks for.
        Apply(start, true);
    }

    // Indexes without a range check, so the caller must pass a valid level; Select tests it first.
    void Apply(int level, bool applyExpensiveChanges) {
        const QualityLevel& settings = levels_[static_cast<std::size_t>(level)];
        current = level;
        anisotropicMode = settings.anisotropicMode;
        textureMipLimit = settings.textureMipLimit;
        vSyncCount = settings.vSyncCount;
        // When this is skipped, the old anti-aliasing stays beside the new level. Going from
        // built-in "Medium" to "Ultra" without it gives level 5 and anisotropic mode 16, but
        // anti-aliasing still 0.
        if (applyExpensiveChanges) {
            antiAliasing = settings.antiAliasing;
        }
    }

    const std::vector<QualityLevel>& levels() const { return levels_; }
    const std::vector<std::string>& names() const { return names_; }

    int current = 0;
    int anisotropicMode = 0;
    int textureMipLimit = 0;
    int vSyncCount = 0;
    int antiAliasing = 0;

private:
    std::vector<QualityLevel> levels_;
    std::vector<std::string> names_;
};

QualityState& State() {
    return Runtime::Current().Service<QualityState>();
}

} // namespace

const std::vector<std::string>& QualityLevels::names() {
    return State().names();
}

int QualityLevels::count() {
    return static_cast<int>(State().levels().size());
}

int QualityLevels::current() {
    return State().current;
}

const QualityLevel& QualityLevels::Level(int level) {
    // The assert is compiled out when NDEBUG is defined; at() below then still throws on a bad
    // index.
    assert(level >= 0 && level < count() && "QualityLevels::Level: no such level");
    return State().levels().at(static_cast<std::size_t>(level));
}

// An invalid level is logged and refused with nothing changed. Selecting the current level again
// is not a no-op: it puts back values that the setters had overridden.
bool QualityLevels::Select(int level, bool applyExpensiveChanges) {
    QualityState& state = State();
    const int levels = static_cast<int>(state.levels().size());
    if (level < 0 || level >= levels) {
        DiagnosticLog::Warning("QualityLevels: no quality level " + std::to_string(level) + " (levels 0 to " +
                               std::to_string(levels - 1) + "); the level stays " +
                               std::to_string(state.current));
        return false;
    }
    state.Apply(level, applyExpensiveChanges);
    return true;
}

int QualityLevels::anisotropicMode() {
    return State().anisotropicMode;
}
// Like the other setters, this overrides one value until the next successful Select; `current` and
// the stored level keep their values.
void QualityLevels::SetAnisotropicMode(int mode) {
    State().anisotropicMode = mode;
}
int QualityLevels::textureMipLimit() {
    return State().textureMipLimit;
}
void QualityLevels::SetTextureMipLimit(int limit) {
    State().textureMipLimit = limit;
}
int QualityLevels::vSyncCount() {
    return State().vSyncCount;
}
void QualityLevels::SetVSyncCount(int count) {
    State().vSyncCount = count;
}
int QualityLevels::antiAliasing() {
    return State().antiAliasing;
}
