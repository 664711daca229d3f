/*
 * Drives a CarTuningUI browser through its buttons and checks the two labels it writes, the
 * indices it steps on a UniversalCarTuner and the entries left in the preferences store. A test
 * builds a car and a browser, steps one frame so that both start, then clicks and compares the
 * joined label text. Labels count parts from one while currentIndex counts from zero, so index 1
 * of three parts reads "2/3". Stepping wraps at both ends, for parts and groups alike. Setup has
 * to be finished before that first frame, because references and stored values are read in it.
 */
#include "vehicle/tuning/CarTuningUI.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/CurrentMemoryStore.h"
#include "vehicle/tuning/UniversalCarTuner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A tuner whose groups are named as given, each with `slots` part objects.
UniversalCarTuner& MakeCar(const std::string& name, const std::vector<std::string>& groupNames, int slots = 3) {
    SceneObject& car = CreateSceneObject(name);
    auto& tuner = car.AttachComponent<UniversalCarTuner>();
    // The key prefixes the stored entries: group 2 of "Car" is kept under "Car_TuningGroup_2", so
    // cars with different keys keep separate choices.
    tuner.tuningKey = name;
    for (const std::string& groupName : groupNames) {
        // currentIndex is not set here, so a group begins at its default, part 0, which the
        // counter shows as 1.
        TuningGroup group;
        group.groupName = groupName;
        for (int slot = 0; slot < slots; ++slot) {
            group.parts.emplace_back(&CreateSceneObject(groupName + " " + std::to_string(slot), &car.Node()));
        }
        tuner.tuningGroups.push_back(std::move(group));
    }
    return tuner;
}

class CarTuningUITest : public ::testing::Test {
protected:
    /// The browser on a canvas, its labels reading "-" until it writes them.
    CarTuningUI& MakeBrowser() {
        SceneObject& canvas = CreateSceneObject("Canvas");
        auto button = [&](const char* name) { return &CreateSceneObject(name, &canvas.Node()).AttachComponent<PushButton>(); };
        auto label = [&](const char* name) {
            auto& text = CreateSceneObject(name, &canvas.Node()).AttachComponent<TextLabel>();
            text.text = "-";
            return &text;
        };
        // Attached while its references are still empty. That works because the browser checks
        // them in its first frame, which also lets a test clear some of them after this method
        // returns.
        auto& browser = canvas.AttachComponent<CarTuningUI>();
        nextPart = button("NextPart");
        prevPart = button("PrevPart");
        nextGroup = button("NextGroup");
        prevGroup = button("PrevGroup");
        groupText = label("GroupName");
        partText = label("PartCounter");
        browser.nextPartButton = nextPart;
        browser.prevPartButton = prevPart;
        browser.nextGroupButton = nextGroup;
        browser.prevGroupButton = prevGroup;
        browser.groupText = groupText;
        browser.partText = partText;
        return browser;
    }

    // Raises the button's event directly, so the listener has run and the labels are up to date
    // when this returns; no frame is needed in between.
    static void Click(PushButton* button) { button->clicked.Invoke(); }
    // Reads through the fixture's own pointers, not the browser's, so a label the browser has lost
    // still reports its "-".
    std::string Labels() const { return groupText->text + " " + partText->text; }

    // Declared before the runtime, so the store is in place first and is destroyed after the
    // runtime.
    CurrentMemoryStore store;
    Runtime runtime;
    PushButton* nextPart = nullptr;
    PushButton* prevPart = nullptr;
    PushButton* nextGroup = nullptr;
    PushButton* prevGroup = nullptr;
    TextLabel* groupText = nullptr;
    TextLabel* partText = nullptr;
};

TEST_F(CarTuningUITest, CounterShowsTheStoredIndexAsStoredThenTheSteppedOne) {
    struct Case {
        bool stored;
        int value;
        const char* atStart;
        const char* afterNext;
    };
    const Case cases[] = {
        {false, 0, "Rims 2/3", "Rims 3/3"}, // the configured index 1
        {true, 7, "Rims 8/3", "Rims 3/3"},  // 8 mod 3 is 2
        {true, -1, "Rims 0/3", "Rims 1/3"}, // 0 mod 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atStart);
        // A store of its own for each case, since the click below writes an index that would
        // otherwise carry over into the next one.
        auto local = PreferencesStore::InMemory();
        PreferencesStore::SetCurrent(local.get());
        if (c.stored) {
            local->SetInt("Car_TuningGroup_0", c.value);
        }
        Runtime run;
        UniversalCarTuner& tuner = MakeCar("Car", {"Rims"});
        // Set before the frame in which the tuner starts. A stored value then replaces it without
        // being folded into range, so 7 reads as 8/3; the wrap comes with the first step.
        tuner.tuningGroups[0].currentIndex = 1;
        MakeBrowser();
        run.Step(kFrame);
        EXPECT_EQ(Labels(), c.atStart);
        Click(nextPart);
        EXPECT_EQ(Labels(), c.afterNext);
        // Has to happen before local is destroyed at the end of the pass, or the current store
        // would be left pointing at a dead object.
        PreferencesStore::SetCurrent(store.get());
    }
}

TEST_F(CarTuningUITest, GroupButtonsWrapAndPartButtonsStepOnlyTheSelectedGroup) {
    UniversalCarTuner& tuner = MakeCar("Car", {"Rims", "Hood", "Spoiler"});
    MakeBrowser();
    runtime.Step(kFrame);
    EXPECT_EQ(Labels(), "Rims 1/3");

    Click(prevGroup); // from the first group back to the last
    EXPECT_EQ(Labels(), "Spoiler 1/3");
    // Index 0 steps back to 2, the last of the three parts.
    Click(prevPart);
    EXPECT_EQ(Labels(), "Spoiler 3/3");
    Click(nextGroup); // and forward to the first again
    EXPECT_EQ(Labels(), "Rims 1/3");
    Click(nextGroup);
    Click(nextPart);
    Click(nextPart);
    EXPECT_EQ(Labels(), "Hood 3/3");

    // Rims was shown twice without a part click, so its index must still be 0.
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 0);
    EXPECT_EQ(tuner.tuningGroups[1].currentIndex, 2);
    EXPECT_EQ(tuner.tuningGroups[2].currentIndex, 2);
    // The default of -99 cannot result from a step, so a missing entry fails here instead of
    // passing for a valid index.
    EXPECT_EQ(store->GetInt("Car_TuningGroup_2", -99), 2);
}

// Both directions wrap to the same group, as (0 + 1) mod 1 is 0. The part chosen beforehand has to
// survive being selected again.
TEST_F(CarTuningUITest, WithOneGroupTheGroupButtonsStayOnIt) {
    MakeCar("Car", {"Rims"});
    MakeBrowser();
    runtime.Step(kFrame);
    Click(nextPart);
    for (PushButton* button : {nextGroup, prevGroup, nextGroup}) {
        Click(button);
        EXPECT_EQ(Labels(), "Rims 2/3");
    }
}

TEST_F(CarTuningUITest, WithoutATunerClicksDoNothingAndTheLabelsKeepTheirText) {
    MakeBrowser();
    runtime.Step(kFrame);
    for (PushButton* button : {nextPart, prevPart, nextGroup, prevGroup}) {
        Click(button);
    }
    // The "-" texts come from MakeBrowser, so this also shows that the browser wrote nothing when
    // it started.
    EXPECT_EQ(Labels(), "- -");
    EXPECT_FALSE(store->Contains("Car_TuningGroup_0"));
}

TEST_F(CarTuningUITest, FollowsWhicheverCarTheSceneHoldsAndFoldsAStaleGroupBack) {
    UniversalCarTuner& first = MakeCar("First", {"Rims", "Hood", "Spoiler"});
    MakeBrowser();
    runtime.Step(kFrame);
    // Leaves group 2 selected, an index the next car does not have.
    Click(prevGroup);
    EXPECT_EQ(Labels(), "Spoiler 1/3");

    // The car is swapped for one with a single group of two parts.
    DestroyObject(first.Object());
    UniversalCarTuner& second = MakeCar("Second", {"Bumper"}, 2);
    runtime.Step(kFrame);

    // Group 2 does not exist on the new car: the part buttons do nothing, the labels stay.
    Click(nextPart);
    EXPECT_EQ(Labels(), "Spoiler 1/3");
    EXPECT_EQ(second.tuningGroups[0].currentIndex, 0);
    EXPECT_FALSE(store->Contains("Second_TuningGroup_0"));

    Click(nextGroup); // (2 + 1) mod 1
    EXPECT_EQ(Labels(), "Bumper 1/2");
    Click(nextPart);
    EXPECT_EQ(Labels(), "Bumper 2/2");
}

TEST_F(CarTuningUITest, ATunerOnAnInactiveObjectIsPassedOver) {
    UniversalCarTuner& parked = MakeCar("Parked", {"Spoiler"});
    parked.Object().SetActive(false);
    // Group name and part count both differ from the parked car's, so the label alone tells which
    // tuner was taken.
    UniversalCarTuner& driven = MakeCar("Driven", {"Rims"}, 2);
    MakeBrowser();
    runtime.Step(kFrame);
    EXPECT_EQ(Labels(), "Rims 1/2");
    Click(nextPart);
    EXPECT_EQ(driven.tuningGroups[0].currentIndex, 1);
    EXPECT_EQ(parked.tuningGroups[0].currentIndex, 0);
}

TEST_F(CarTuningUITest, ABrowserStartingBeforeTheTunerShowsTheConfiguredIndexUntilTheFirstClick) {
    store->SetInt("Car_TuningGroup_0", 7);
    MakeBrowser(); // created first, so it starts first in the same frame
    UniversalCarTuner& tuner = MakeCar("Car", {"Rims"});
    tuner.tuningGroups[0].currentIndex = 1;
    // Within this one frame the browser writes its label from the configured index 1, and the
    // tuner then loads 7. Nothing redraws the label, hence "2/3" beside an index of 7.
    runtime.Step(kFrame);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 7);
    EXPECT_EQ(Labels(), "Rims 2/3");
    // Steps from the loaded index: (7 + 1) mod 3 is 2, shown as 3.
    Click(nextPart);
    EXPECT_EQ(Labels(), "Rims 3/3");
}

TEST_F(CarTuningUITest, MissingReferencesAreReportedAndTheRestWorks) {
    // Capturing begins before the first frame, in which the missing references are reported.
    LogCapture log;
    MakeCar("Car", {"Rims", "Hood"});
    CarTuningUI& browser = MakeBrowser();
    browser.prevPartButton = nullptr;
    browser.groupText = nullptr;
    runtime.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CarTuningUI: prevPartButton is not set"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CarTuningUI: groupText is not set"));
    EXPECT_EQ(log.Entries().size(), 2u);

    Click(prevPart); // not attached
    // The label object still exists but the browser cannot reach it, so the name stays "-" while
    // the counter is written.
    EXPECT_EQ(Labels(), "- 1/3");
    // Selects Hood although its name cannot be shown; the next click then steps Hood from index 0
    // to 1.
    Click(nextGroup);
    Click(nextPart);
    EXPECT_EQ(Labels(), "- 2/3");
}

TEST_F(CarTuningUITest, ARemovedBrowserLeavesNoListenerOnItsButtons) {
    MakeCar("Car", {"Rims"});
    CarTuningUI& browser = MakeBrowser();
    runtime.Step(kFrame);
    EXPECT_EQ(nextPart->clicked.ListenerCount(), 1u);
    // Removes the component alone. The buttons are separate objects and stay clickable, so a
    // listener left behind would act on a browser that is gone.
    DestroyObject(browser);
    runtime.Step(kFrame);
    EXPECT_EQ(nextPart->clicked.ListenerCount(), 0u);
    Click(nextPart);
    EXPECT_EQ(Labels(), "Rims 1/3");
}

} // namespace
