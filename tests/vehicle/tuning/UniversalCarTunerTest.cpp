/*
 * Checks how a car's tuner picks parts by index, steps through them and keeps the choice in the
 * preferences. A test builds a car from group specs, runs one runtime step so that the tuner reads
 * its stored indices, then calls NextPart or PrevPart and compares part visibility and stored
 * values. Entries are keyed by the tuning key and the group's position, as in
 * "Sedan_TuningGroup_0". The store outlives the runtime, so replacing the runtime acts out a
 * second run of the game.
 */
#include "vehicle/tuning/UniversalCarTuner.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "tests/support/CurrentMemoryStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TemplateFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A car with one tuner whose groups hold child part objects named "<group> <slot>"; a slot
/// listed in `empty` is left without an object.
struct GroupSpec {
    // The defaults let a test write {"Rims", 4} for a plain group of four slots that starts at
    // index 0. The constructor checks nothing, so an index outside the slots goes through to the
    // tuner as given.
    GroupSpec(std::string groupName, int slotCount = 3, bool isAdditive = false, int index = 0,
              std::vector<int> emptySlots = {})
        : name(std::move(groupName)), slots(slotCount), additive(isAdditive), configuredIndex(index),
          empty(std::move(emptySlots)) {}

    std::string name;
    int slots;
    bool additive;
    int configuredIndex;
    std::vector<int> empty;
};

// Attaches the tuner first and fills in its key and groups afterwards. That works because the
// tuner reads them in the first runtime step, so a car must be made before that step.
UniversalCarTuner& MakeCar(const std::string& name, const std::string& key, const std::vector<GroupSpec>& groups) {
    SceneObject& car = CreateSceneObject(name);
    auto& tuner = car.AttachComponent<UniversalCarTuner>();
    // An empty key leaves the component's own default in place, which the test on shared keys
    // relies on.
    if (!key.empty()) {
        tuner.tuningKey = key;
    }
    for (const GroupSpec& spec : groups) {
        TuningGroup group;
        group.groupName = spec.name;
        group.isAdditive = spec.additive;
        group.currentIndex = spec.configuredIndex;
        for (int slot = 0; slot < spec.slots; ++slot) {
            if (std::find(spec.empty.begin(), spec.empty.end(), slot) != spec.empty.end()) {
                // The empty reference keeps its place in the list, so later slots keep their
                // indices and the slot count stays the same.
                group.parts.emplace_back();
            } else {
                group.parts.emplace_back(&CreateSceneObject(spec.name + " " + std::to_string(slot), &car.Node()));
            }
        }
        tuner.tuningGroups.push_back(std::move(group));
    }
    return tuner;
}

/// Which slots of a group show their part, as a string of '1' (shown), '0' (hidden), '-' (empty).
std::string Shown(const TuningGroup& group) {
    std::string shown;
    for (const Ref<SceneObject>& part : group.parts) {
        // The null check comes first because an empty slot has no object to ask. Three slots with
        // the middle one empty and the first one active read "1-0".
        shown += part.Get() == nullptr ? '-' : (part->activeSelf() ? '1' : '0');
    }
    return shown;
}

class UniversalCarTunerTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is built first and destroyed last, and its entries
    // survive Restart.
    CurrentMemoryStore store;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();

    /// A new runtime on the same store: the next run of the game.
    void Restart() {
        // The old runtime is destroyed before the new one is built; a plain assignment would have
        // both alive for a moment. Cars have to be made again after this.
        runtime.reset();
        runtime = std::make_unique<Runtime>();
    }
};

TEST_F(UniversalCarTunerTest, FirstRunShowsTheConfiguredPartsAndTheFirstStepStoresEveryGroup) {
    UniversalCarTuner& tuner = MakeCar("Car", "Sedan", {{"Wheels", 3, false, 1}, {"Spoiler", 2, false, 0}});
    // Before the start step nothing has been touched.
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "111");
    runtime->Step(kFrame);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "010");
    EXPECT_EQ(Shown(tuner.tuningGroups[1]), "10");
    // Start reads the store but writes nothing to it; entries appear with the first step of a
    // part.
    EXPECT_FALSE(store->Contains("Sedan_TuningGroup_0"));
    EXPECT_FALSE(store->Contains("Sedan_TuningGroup_1"));

    // A step shows and hides the parts of its own group only: a part of another group that was
    // switched on since stays on.
    tuner.tuningGroups[0].parts[2]->SetActive(true);
    tuner.NextPart(1);
    EXPECT_EQ(Shown(tuner.tuningGroups[1]), "01");
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "011");
    // The fallback of -99 is no index used here, so a missing entry cannot pass for a stored one.
    // Group 0 was not stepped, yet its index 1 is stored along with group 1's.
    EXPECT_EQ(store->GetInt("Sedan_TuningGroup_0", -99), 1);
    EXPECT_EQ(store->GetInt("Sedan_TuningGroup_1", -99), 1);
}

// Stored indices are used as stored, and stepping takes C++'s truncating remainder of the sum, so
// the result keeps the sign of the left operand.
TEST_F(UniversalCarTunerTest, StoredIndicesAreUsedUncheckedAndSteppingFoldsThemByTheTruncatingRemainder) {
    struct Case {
        int stored;
        const char* shownAtStart;
        bool next; // NextPart, else PrevPart
        int stepped;
        const char* shownAfter;
    };
    // With three slots, NextPart takes (index + 1) % 3 and PrevPart (index + 2) % 3. Adding the
    // slot count less one, instead of subtracting one, is what wraps 0 back to 2. A sum that is
    // still negative stays negative, as the cases from -5 and -4 show.
    const Case cases[] = {
        {0, "100", false, 2, "001"},        // wraps back from the first slot
        {2, "001", true, 0, "100"},         // and forward from the last
        {7, "000", true, 2, "001"},         // 8 mod 3
        {7, "000", false, 0, "100"},        // 9 mod 3
        {-1, "000", true, 0, "100"},        // 0 mod 3
        {-1, "000", false, 1, "010"},       // 1 mod 3
        {-5, "000", true, -1, "000"},       // -4 mod 3 is -1: still nothing shown
        {-4, "000", false, -2, "000"},      // -2 mod 3
        {INT_MAX, "000", true, 2, "001"},   // 2^31 mod 3, without overflow
        {INT_MIN, "000", false, 0, "100"},  // (-2^31 + 2) mod 3, a multiple of 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.next ? " next" : " prev"));
        // Written before the new runtime starts, and over the result that the previous case left
        // under the same key.
        store->SetInt("Car_TuningGroup_0", c.stored);
        Restart();
        UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Rims", 3, false, 1}});
        runtime->Step(kFrame);
        // The configured index 1 must lose to the entry even when the entry fits no slot: 7 stays
        // 7 and hides all three parts until a step brings it back into range.
        EXPECT_EQ(tuner.tuningGroups[0].currentIndex, c.stored);
        EXPECT_EQ(Shown(tuner.tuningGroups[0]), c.shownAtStart);

        c.next ? tuner.NextPart(0) : tuner.PrevPart(0);
        EXPECT_EQ(tuner.tuningGroups[0].currentIndex, c.stepped);
        EXPECT_EQ(Shown(tuner.tuningGroups[0]), c.shownAfter);
        EXPECT_EQ(store->GetInt("Car_TuningGroup_0"), c.stepped);
    }
}

TEST_F(UniversalCarTunerTest, StoredEntriesWinOverTheConfiguredIndexGroupByGroup) {
    // Only the second group gets an entry, so one car shows both outcomes side by side.
    store->SetInt("Coupe_TuningGroup_1", 0);
    UniversalCarTuner& tuner = MakeCar("Car", "Coupe", {{"Hood", 3, false, 2}, {"Mirrors", 3, false, 2}});
    runtime->Step(kFrame);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 2); // no entry: configured
    EXPECT_EQ(tuner.tuningGroups[1].currentIndex, 0);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "001");
    EXPECT_EQ(Shown(tuner.tuningGroups[1]), "100");
}

TEST_F(UniversalCarTunerTest, AdditiveGroupsShowEveryPartWhileTheIndexStepsAndIsStored) {
    UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Lights", 3, true, 0}});
    runtime->Step(kFrame);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "111");
    // The third step goes from 2 back to 0, so the index wraps as in an ordinary group although
    // the visible parts never change.
    for (int expected : {1, 2, 0}) {
        tuner.NextPart(0);
        EXPECT_EQ(Shown(tuner.tuningGroups[0]), "111");
        EXPECT_EQ(store->GetInt("Car_TuningGroup_0", -99), expected);
    }
}

TEST_F(UniversalCarTunerTest, EmptyAndRemovedSlotsCountButShowNothing) {
    UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Spoiler", 3, false, 0, {1}}});
    runtime->Step(kFrame);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "1-0");

    tuner.NextPart(0); // onto the empty slot: the group shows nothing
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 1);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "0-0");

    // A part destroyed since is skipped like an empty slot.
    DestroyObject(*tuner.tuningGroups[0].parts[2]);
    runtime->Step(kFrame);
    tuner.NextPart(0);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 2);
    // The step went from 1 to 2, the slot of the destroyed part, so no part is left showing.
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "0--");
    // (2 + 1) % 3 is 0: the destroyed part's slot still counts towards the three.
    tuner.NextPart(0);
    EXPECT_EQ(Shown(tuner.tuningGroups[0]), "1--");
}

TEST_F(UniversalCarTunerTest, StepsOutsideTheGroupsOrInAGroupWithoutSlotsChangeNothing) {
    // Valid group indices are 0 and 1, so the 2 tried below is the first one past the end. The
    // second group has no slots, where a remainder by the slot count would divide by zero.
    UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Rims", 3, false, 1}, {"Nothing", 0}});
    runtime->Step(kFrame);
    for (int groupIndex : {-1, 2, INT_MAX, INT_MIN}) {
        tuner.NextPart(groupIndex);
        tuner.PrevPart(groupIndex);
    }
    tuner.NextPart(1);
    tuner.PrevPart(1);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 1);
    EXPECT_EQ(tuner.tuningGroups[1].currentIndex, 0);
    // A refused step must not save either, or the configured index 1 would turn up here.
    EXPECT_FALSE(store->Contains("Car_TuningGroup_0"));
}

TEST_F(UniversalCarTunerTest, CarsSharingAKeyPrefixRestoreEachOthersChoices) {
    // Two cars left at the default key, and one with its own.
    UniversalCarTuner& first = MakeCar("First", "", {{"Rims", 4}, {"Hood", 2}});
    MakeCar("Own", "Own", {{"Rims", 4}});
    runtime->Step(kFrame);
    first.NextPart(0);
    first.NextPart(0);
    // With two slots, stepping back from 0 gives (0 + 1) % 2, which is 1.
    first.PrevPart(1);
    EXPECT_EQ(store->GetInt("defaultCarKey_TuningGroup_0"), 2);
    EXPECT_EQ(store->GetInt("defaultCarKey_TuningGroup_1"), 1);
    EXPECT_FALSE(store->Contains("Own_TuningGroup_0"));

    Restart();
    // This car has other group names and sizes, yet it takes over the first car's choices, because
    // the default key is the same and groups are matched by position alone.
    UniversalCarTuner& second = MakeCar("Second", "", {{"Bumper", 3}, {"Decals", 5}});
    UniversalCarTuner& own = MakeCar("Own", "Own", {{"Rims", 4}});
    runtime->Step(kFrame);
    EXPECT_EQ(second.tuningGroups[0].currentIndex, 2);
    EXPECT_EQ(second.tuningGroups[1].currentIndex, 1);
    EXPECT_EQ(Shown(second.tuningGroups[0]), "001");
    EXPECT_EQ(own.tuningGroups[0].currentIndex, 0);
}

TEST_F(UniversalCarTunerTest, EveryStepReachesTheStoreFileAtOnce) {
    TempFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    {
        auto onDisk = PreferencesStore::OpenFile(file);
        // The store on disk becomes the current one before the car is made, so both the tuner's
        // reading and its saving go through the file.
        PreferencesStore::SetCurrent(onDisk.get());
        UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Rims", 3}, {"Hood", 2}});
        runtime->Step(kFrame);
        tuner.PrevPart(0);
        // Closed without a flush of its own, as when the game is killed.
    }
    auto reopened = PreferencesStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("Car_TuningGroup_0", -99), 2);
    // Hood was never stepped; its 0 is in the file because a step saves all groups.
    EXPECT_EQ(reopened->GetInt("Car_TuningGroup_1", -99), 0);
    // The store on disk is gone with the block above, so the fixture's own store is made current
    // again before teardown.
    PreferencesStore::SetCurrent(store.get());
}

TEST_F(UniversalCarTunerTest, ScenesCanBindTheStepsByName) {
    UniversalCarTuner& tuner = MakeCar("Car", "Car", {{"Rims", 3}});
    runtime->Step(kFrame);
    const OperationInfo* next = UniversalCarTuner::StaticType().FindOperation("NextPart");
    const OperationInfo* prev = UniversalCarTuner::StaticType().FindOperation("PrevPart");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prev, nullptr);
    const OperationArg group0[] = {0};
    std::string error;
    SceneComponent* instance = &tuner;
    // The index starts at 0, so PrevPart by name gives 2 and NextPart then wraps to 0. Running
    // them in this order makes both calls cross an end of the list.
    ASSERT_TRUE(prev->invoke(instance, group0, error)) << error;
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 2);
    ASSERT_TRUE(next->invoke(instance, group0, error)) << error;
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 0);
}

TEST_F(UniversalCarTunerTest, ACarTemplateConfiguresItsGroupsAndPartsFromTheFile) {
    TempFolder folder;
    // Part paths begin with the template's own name, and a null entry makes an empty slot, so
    // "Car/Spoiler_B" sits at index 2.
    const char* json = R"({
        "name": "Car",
        "components": [{"type": "UniversalCarTuner", "tuningKey": "Sport", "tuningGroups": [
            {"groupName": "Spoiler", "parts": ["Car/Spoiler_A", null, "Car/Spoiler_B"], "currentIndex": 2},
            {"groupName": "Lights", "parts": ["Car/Fog", "Car/Roof"], "isAdditive": true}
        ]}],
        "children": [{"name": "Spoiler_A"}, {"name": "Spoiler_B"}, {"name": "Fog"}, {"name": "Roof"}]
    })";
    // Stored under the key from the file and for the second group, which has no currentIndex
    // there; the 1 checked at the end can thus come from the store.
    store->SetInt("Sport_TuningGroup_1", 1);
    std::string error;
    SceneObject* carTemplate = LoadTemplateFile(folder, *runtime, "Car", json, error);
    ASSERT_NE(carTemplate, nullptr) << error;

    SceneObject& car = CloneObject(*carTemplate);
    runtime->Step(kFrame);
    auto* tuner = car.FindComponent<UniversalCarTuner>();
    ASSERT_NE(tuner, nullptr);
    ASSERT_EQ(tuner->tuningGroups.size(), 2u);
    // The copy's parts are the copy's own children.
    EXPECT_EQ(tuner->tuningGroups[0].parts[0].Get(), &car.Node().FindChild("Spoiler_A")->Object());
    EXPECT_EQ(Shown(tuner->tuningGroups[0]), "0-1");
    EXPECT_EQ(Shown(tuner->tuningGroups[1]), "11");
    EXPECT_EQ(tuner->tuningGroups[1].currentIndex, 1);
}

} // namespace
