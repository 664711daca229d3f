/*
 * Tests how the creator canvas mirrors the scene manager's state on screen. CreatorCanvas builds a
 * small canvas by hand and wires it to a CR_UI_Canvas, whose frame step shows or hides the
 * content, marks the chosen template and switches the pick button and its own event system. The
 * tests therefore change the manager or the scene first, run scene.Frame() and only then look at
 * the result.
 */
#include "Creator/Scripts/CR_UI_Canvas.h"

#include "Creator/Scripts/CR_UI_SelectCreationObject.h"
#include "Creator/Scripts/CR_UI_SelectCreationObjectToEdit.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UiImage.h"
#include "tests/Creator/Scripts/CreatorScene.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A creator canvas with its own event system, three catalogue buttons, a phone panel with the
// pick button, and keyboard hints.
class CreatorCanvas {
public:
    explicit CreatorCanvas(bool mobileController) : scene(mobileController) {
        SceneObject& root = CreateSceneObject("CR_Canvas");
        // The root stays off while its children are built, so CR_UI_Canvas first becomes active
        // with its references already set.
        root.SetActive(false);
        root.AttachComponent<UiCanvas>();
        ownEvents = &CreateSceneObject("EventSystem", &root.Node()).AttachComponent<UiEventSystem>();
        content = &CreateSceneObject("Content", &root.Node());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            SceneObject& button = CreateSceneObject("Template" + std::to_string(i), &content->Node());
            button.AttachComponent<PushButton>();
            auto& select = button.AttachComponent<CR_UI_SelectCreationObject>();
            select.index = static_cast<int>(i);
            marks[i] = &CreateSceneObject("Selected", &button.Node()).AttachComponent<UiImage>();
            // The mark is assigned directly, so these tests do not depend on the search for a
            // child named "Selected".
            select.selectedImage = marks[i];
        }
        phone = &CreateSceneObject("Phone", &content->Node());
        SceneObject& pickObject = CreateSceneObject("Pick", &phone->Node());
        pickObject.AttachComponent<PushButton>();
        pick = &pickObject.AttachComponent<CR_UI_SelectCreationObjectToEdit>();
        hints = &CreateSceneObject("Keys", &content->Node());
        canvas = &root.AttachComponent<CR_UI_Canvas>();
        canvas->content = content;
        canvas->mobileControllersPanel = phone;
        canvas->keyboardControllers = hints;
        canvas->mobileSelectButton = pick;
        root.SetActive(true);
        // Runs one frame, so that a new CreatorCanvas already shows the state for its settings,
        // such as hidden content while the mode is off.
        scene.Frame();
    }

    // Returns the three marks together, so one comparison catches both a missing mark and a second
    // one left on.
    std::array<bool, 3> Marked() const {
        return {marks[0]->enabled(), marks[1]->enabled(), marks[2]->enabled()};
    }

    // Declared first, so the scene exists before the constructor body adds objects to it.
    CreatorScene scene;
    CR_UI_Canvas* canvas = nullptr;
    UiEventSystem* ownEvents = nullptr;
    SceneObject* content = nullptr;
    SceneObject* phone = nullptr;
    SceneObject* hints = nullptr;
    CR_UI_SelectCreationObjectToEdit* pick = nullptr;
    // Its size also sets how many template buttons are built. The indexes 0 to 2 match the button
    // indexes.
    std::array<UiImage*, 3> marks{};
};

TEST(CR_UI_CanvasTest, TheContentFollowsTheModeAndTheMarkFollowsTheChosenTemplate) {
    CreatorCanvas ui(false);
    CR_SceneManager& manager = *ui.scene.manager;
    // Three and not four: the pick button is also under the canvas but is of another type and is
    // not collected.
    EXPECT_EQ(ui.canvas->allUISelectionButtons.size(), 3u);
    EXPECT_FALSE(ui.content->activeSelf());
    manager.SetCustomizationMode(true);
    ui.scene.Frame();
    EXPECT_TRUE(ui.content->activeSelf());
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{false, false, false}));
    manager.SelectCreationObjectToSpawn(2);
    ui.scene.Frame();
    // The old mark has to go when the choice moves, so from here on the whole set is compared
    // after each change.
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{false, false, true}));
    manager.SelectCreationObjectToSpawn(0);
    ui.scene.Frame();
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{true, false, false}));
    manager.SpawnCreationObject();
    manager.PlaceCreationObject(); // placing clears the choice
    ui.scene.Frame();
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{false, false, false}));
    manager.SetCustomizationMode(false);
    ui.scene.Frame();
    EXPECT_FALSE(ui.content->activeSelf());
}

TEST(CR_UI_CanvasTest, ThePickButtonShowsWhileAnObjectCanBePicked) {
    CreatorCanvas ui(true);
    CR_SceneManager& manager = *ui.scene.manager;
    manager.SetCustomizationMode(true);
    ui.scene.Frame();
    // The content stays on, with no picking in the frame step to change the flag back.
    ui.canvas->enableOnlyIfCustomizing = false;
    manager.creatorActiveNow = false;
    // Goes through on, off and on again, so both directions of the switch are seen.
    for (const bool can : {true, false, true}) {
        manager.canSelectAnObject = can;
        ui.scene.Frame();
        EXPECT_EQ(ui.pick->Object().activeSelf(), can);
    }
}

TEST(CR_UI_CanvasTest, ThePhonePanelOrTheKeyboardHintsShowByTheSettings) {
    for (const bool mobile : {false, true}) {
        // The controller setting is passed in at construction, so each value needs a new canvas.
        CreatorCanvas ui(mobile);
        EXPECT_EQ(ui.phone->activeSelf(), mobile);
        EXPECT_EQ(ui.hints->activeSelf(), !mobile);
    }
}

TEST(CR_UI_CanvasTest, TheOwnEventSystemWorksOnlyWhileNoOtherDoes) {
    CreatorCanvas ui(false);
    EXPECT_FALSE(ui.ownEvents->Object().activeSelf());
    // The canvas's own event system is on an inactive object at this point, so the search is
    // expected to find the other one. The ASSERT makes sure of that before it is disabled.
    UiEventSystem* other = FindFirstInScene<UiEventSystem>();
    ASSERT_NE(other, ui.ownEvents);
    // Disabling the component is enough for it to stop counting as a working event system; its
    // object stays active.
    other->SetEnabled(false);
    ui.scene.Frame();
    EXPECT_TRUE(ui.ownEvents->Object().activeSelf());
    other->SetEnabled(true);
    ui.scene.Frame();
    EXPECT_FALSE(ui.ownEvents->Object().activeSelf());
}

TEST(CR_UI_CanvasTest, WithoutFollowingTheModeTheContentKeepsItsStateAndMarksOnlyWhileOn) {
    CreatorCanvas ui(false);
    ui.canvas->enableOnlyIfCustomizing = false;
    CR_SceneManager& manager = *ui.scene.manager;
    manager.SetCustomizationMode(true);
    manager.SelectCreationObjectToSpawn(1);
    ui.scene.Frame();
    // The mode is on, but with enableOnlyIfCustomizing false the canvas does not turn the content
    // on.
    EXPECT_FALSE(ui.content->activeSelf());
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{true, true, true})); // untouched while off
    ui.content->SetActive(true);
    ui.scene.Frame();
    // Template 1 was chosen while the content was off, and the mark catches up in the first frame
    // with the content on.
    EXPECT_EQ(ui.Marked(), (std::array<bool, 3>{false, true, false}));
    manager.SetCustomizationMode(false);
    ui.scene.Frame();
    EXPECT_TRUE(ui.content->activeSelf());
}

} // namespace
