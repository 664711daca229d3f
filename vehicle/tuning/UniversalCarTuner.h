#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"

#include <string>
#include <vector>

class SceneObject;

/// A car's visual tuning: an ordered list of groups of interchangeable part objects, each group
/// showing one chosen part (or all of them when additive). The choice of every group is kept in
/// the preferences store under "<tuningKey>_TuningGroup_<group index>".
///
/// Before its first frame the tuner restores the stored choices and shows every group; after that
/// parts are shown or hidden only when their own group is stepped.
class UniversalCarTuner : public SceneComponent {
    GARAGE_COMPONENT(UniversalCarTuner, SceneComponent);

public:
    /// One group of interchangeable parts.
    struct TuningGroup {
        GARAGE_RECORD(TuningGroup);

        /// The name the tuning browser shows for the group.
        std::string groupName;
        /// The part objects in browsing order; a slot may be empty.
        std::vector<Ref<SceneObject>> parts;
        /// Every part is shown at all times; the index still steps and is still stored.
        bool isAdditive = false;
        /// 0-based slot of the chosen part. A stored value replaces the configured one as it is,
        /// even outside the slots (then no part of a plain group is shown).
        int currentIndex = 0;
    };

    /// The car's groups; a group's position here is its group index.
    std::vector<TuningGroup> tuningGroups;
    /// The car's key prefix in the preferences store. Cars sharing a prefix share their choices.
    std::string tuningKey = "defaultCarKey";

    /// Steps group `groupIndex` to its next part, shows it and stores every group's choice.
    /// An index outside the groups is ignored.
    void NextPart(int groupIndex);
    /// Steps group `groupIndex` to its previous part, shows it and stores every group's choice.
    void PrevPart(int groupIndex);

private:
    void OnStart() override;

    void LoadTuning();
    void ApplyAllGroups();
    void ApplyGroup(int groupIndex);
    void SaveTuning();
    std::string GetTuningKey(int groupIndex) const;
    /// Moves the group's index one slot forward or back modulo its slot count, then shows and saves.
    void StepPart(int groupIndex, bool forward);
};

using TuningGroup = UniversalCarTuner::TuningGroup;
