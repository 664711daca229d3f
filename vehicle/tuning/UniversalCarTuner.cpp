#include "vehicle/tuning/UniversalCarTuner.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/PreferencesStore.h"

#include <cstddef>
#include <cstdint>

void UniversalCarTuner::TuningGroup::Describe(TypeBuilder<TuningGroup>& type) {
    type.Field("groupName", &TuningGroup::groupName)
        .Field("parts", &TuningGroup::parts)
        .Field("isAdditive", &TuningGroup::isAdditive)
        .Field("currentIndex", &TuningGroup::currentIndex);
}
GARAGE_REGISTER_RECORD_AS(UniversalCarTuner::TuningGroup, "TuningGroup", TuningGroup)

void UniversalCarTuner::Describe(TypeBuilder<UniversalCarTuner>& type) {
    type.Field("tuningGroups", &UniversalCarTuner::tuningGroups)
        .Field("tuningKey", &UniversalCarTuner::tuningKey)
        .Operation("NextPart", &UniversalCarTuner::NextPart)
        .Operation("PrevPart", &UniversalCarTuner::PrevPart);
}
GARAGE_REGISTER_COMPONENT(UniversalCarTuner)

void UniversalCarTuner::OnStart() {
    LoadTuning();
    ApplyAllGroups();
}

void UniversalCarTuner::NextPart(int groupIndex) { StepPart(groupIndex, true); }

void UniversalCarTuner::PrevPart(int groupIndex) { StepPart(groupIndex, false); }

void UniversalCarTuner::StepPart(int groupIndex, bool forward) {
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= tuningGroups.size()) {
        return;
    }
    TuningGroup& group = tuningGroups[static_cast<std::size_t>(groupIndex)];
    const auto n = static_cast<std::int64_t>(group.parts.size());
    if (n == 0) {
        // No slot to step to; the index stays as it is and nothing is stored.
        return;
    }
    // A stored index is used unchecked, so it may be anywhere in the int range: the sum is taken
    // in 64 bits. C++'s % truncates toward zero, which is the remainder the stored values follow
    // (a negative index stays at 0 or below); the result is smaller than n in magnitude.
    const std::int64_t i = group.currentIndex;
    const std::int64_t stepped = forward ? (i + 1) % n : (i + n - 1) % n;
    group.currentIndex = static_cast<int>(stepped);
    ApplyGroup(groupIndex);
    SaveTuning();
}

void UniversalCarTuner::LoadTuning() {
    PreferencesStore& store = PreferencesStore::Current();
    for (std::size_t g = 0; g < tuningGroups.size(); ++g) {
        const std::string key = GetTuningKey(static_cast<int>(g));
        if (store.Contains(key)) {
            tuningGroups[g].currentIndex = store.GetInt(key, tuningGroups[g].currentIndex);
        }
    }
}

void UniversalCarTuner::ApplyAllGroups() {
    for (std::size_t g = 0; g < tuningGroups.size(); ++g) {
        ApplyGroup(static_cast<int>(g));
    }
}

void UniversalCarTuner::ApplyGroup(int groupIndex) {
    const TuningGroup& group = tuningGroups[static_cast<std::size_t>(groupIndex)];
    for (std::size_t j = 0; j < group.parts.size(); ++j) {
        SceneObject* part = group.parts[j].Get();
        if (part == nullptr) {
            continue;
        }
        const bool chosen = group.currentIndex >= 0 && static_cast<std::size_t>(group.currentIndex) == j;
        part->SetActive(chosen || group.isAdditive);
    }
}

void UniversalCarTuner::SaveTuning() {
    PreferencesStore& store = PreferencesStore::Current();
    for (std::size_t g = 0; g < tuningGroups.size(); ++g) {
        store.SetInt(GetTuningKey(static_cast<int>(g)), tuningGroups[g].currentIndex);
    }
    store.Flush();
}

std::string UniversalCarTuner::GetTuningKey(int groupIndex) const {
    return tuningKey + "_TuningGroup_" + std::to_string(groupIndex);
}
