/*
 * Tests the creator's on-screen buttons by sending them clicks and looking at what changes in the
 * scene manager or the memory store. Button() makes a button object, with or without the
 * PushButton that decides whether clicks count, and Click() calls its handler directly. One
 * table-driven test runs the plain operation buttons through the same steps, while the others
 * cover choosing a template, its selection mark and picking a placed object.
 */
#include "Creator/Scripts/CR_UI_Clean.h"
#include "Creator/Scripts/CR_UI_Close.h"
#include "Creator/Scripts/CR_UI_DestroyCreationObject.h"
#include "Creator/Scripts/CR_UI_Load.h"
#include "Creator/Scripts/CR_UI_Open.h"
#include "Creator/Scripts/CR_UI_PlaceCreationObject.h"
#include "Creator/Scripts/CR_UI_Restore.h"
#include "Creator/Scripts/CR_UI_Save.h"
#include "Creator/Scripts/CR_UI_SelectCreationObject.h"
#include "Creator/Scripts/CR_UI_SelectCreationObjectToEdit.h"
#include "Creator/Scripts/CR_UI_SpawnCreationObject.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UiImage.h"
#include "tests/Creator/Scripts/CreatorScene.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The store key that exists after a save and is gone after a restore.
const std::string kKey = "2_CreationObjectsData";

class CR_UI_ButtonsTest : public ::testing::Test {
protected:
    template <class T>
    T& Button(bool withPushButton = true) {
        // The tests read the component's button field without ever setting it, so the component
        // has to find the PushButton on its own object. That is why the PushButton is attached
        // first.
        SceneObject& object = CreateSceneObject(T::StaticType().name);
        if (withPushButton) {
            object.AttachComponent<PushButton>();
        }
        return object.AttachComponent<T>();
    }

    // Skips the event system, so neither the pointer position nor what lies under it decides
    // whether the handler is called.
    static void Click(CR_UI_Button& button) { button.OnPointerClick(PointerEventInfo{}); }

    // Members are built in this order: the store is in place before the scene is created, and
    // manager can only be bound once scene exists.
    CurrentMemoryStore store;
    CreatorScene scene{false, true, {"Menu", "Garage", "Creator"}};
    CR_SceneManager& manager = *scene.manager;
};

TEST_F(CR_UI_ButtonsTest, EachButtonCallsItsOperation) {
    // before prepares the state the operation needs, make builds the button, and done tells
    // whether the operation has taken effect. done must be false after before, or the ignored
    // click could not be told from a working one.
    struct Case {
        const char* button;
        std::function<CR_UI_Button&()> make;
        std::function<void()> before;
        std::function<bool()> done;
    };
    const auto holding = [&] { scene.Spawn(CreatorScene::kCrate); };
    const auto placedOne = [&] { scene.PlaceAt(CreatorScene::kCrate, Vec3(0.0f, 2.0f, 0.0f)); };
    // Place and destroy both start with a held crate and end with none held, so the number of
    // placed objects tells them apart: 1 after placing, 0 after destroying. Save has to stay ahead
    // of load, because load's preparation writes the key and Clean() leaves it in the store.
    const Case cases[] = {
        {"open", [&]() -> CR_UI_Button& { return Button<CR_UI_Open>(); }, [] {}, [&] { return manager.creatorActiveNow; }},
        {"close", [&]() -> CR_UI_Button& { return Button<CR_UI_Close>(); }, [&] { manager.SetCustomizationMode(true); },
         [&] { return !manager.creatorActiveNow; }},
        {"spawn", [&]() -> CR_UI_Button& { return Button<CR_UI_SpawnCreationObject>(); },
         [&] {
             manager.createdTime = 0.0f;
             manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
         },
         [&] { return IsAlive(manager.currentCreationObject); }},
        {"place", [&]() -> CR_UI_Button& { return Button<CR_UI_PlaceCreationObject>(); }, holding,
         [&] { return !IsAlive(manager.currentCreationObject) && manager.allCreationObjects.size() == 1; }},
        {"destroy", [&]() -> CR_UI_Button& { return Button<CR_UI_DestroyCreationObject>(); }, holding,
         [&] { return !IsAlive(manager.currentCreationObject) && manager.allCreationObjects.empty(); }},
        {"save", [&]() -> CR_UI_Button& { return Button<CR_UI_Save>(); }, placedOne, [&] { return store->Contains(kKey); }},
        {"clean", [&]() -> CR_UI_Button& { return Button<CR_UI_Clean>(); }, placedOne,
         [&] { return manager.allCreationObjects.empty(); }},
        {"load", [&]() -> CR_UI_Button& { return Button<CR_UI_Load>(); },
         [&] {
             placedOne();
             manager.Save();
             // Empties the scene again, so that the one object found afterwards can only come from
             // the load.
             manager.Clean();
         },
         [&] { return manager.allCreationObjects.size() == 1; }},
        {"restore", [&]() -> CR_UI_Button& { return Button<CR_UI_Restore>(); }, [&] { manager.Save(); },
         [&] { return !store->Contains(kKey); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Brings the shared manager back to no objects and creator mode off, since the cases run
        // on one scene.
        manager.Clean();
        manager.SetCustomizationMode(false);
        scene.Frame();
        c.before();
        CR_UI_Button& button = c.make();
        // A button that is not interactable ignores the click; interactable again, it acts.
        button.button->interactable = false;
        Click(button);
        // Covers two things: the click was ignored, and the preparation alone did not already meet
        // the condition.
        EXPECT_FALSE(c.done());
        button.button->interactable = true;
        Click(button);
        EXPECT_TRUE(c.done());
    }
}

TEST_F(CR_UI_ButtonsTest, ACatalogueButtonChoosesItsIndexAndIgnoresClicksAtMinusOne) {
    CR_UI_SelectCreationObject& button = Button<CR_UI_SelectCreationObject>();
    Click(button);
    // A new button has index -1, which is also the manager's value for no choice.
    EXPECT_EQ(manager.CurrentSelectedCreationObjectIndex(), -1);
    button.index = 1;
    // Set beforehand to show that choosing a template also ends the freeze.
    manager.freeze = true;
    Click(button);
    EXPECT_EQ(manager.CurrentSelectedCreationObjectIndex(), 1);
    EXPECT_FALSE(manager.freeze);
}

TEST_F(CR_UI_ButtonsTest, TheMarkIsTheImageOfTheChildNamedSelected) {
    CR_UI_SelectCreationObject& button = Button<CR_UI_SelectCreationObject>();
    button.SetSelectedImage(true); // no mark: nothing happens
    UiImage& mark = CreateSceneObject("Selected", &button.Node()).AttachComponent<UiImage>();
    // The child was added after the button was made, so the search has to be run again by hand.
    button.FindSelectedImage();
    ASSERT_EQ(button.selectedImage.Get(), &mark);
    button.SetSelectedImage(false);
    // Only the image component is switched off. The object stays active, as the next line checks.
    EXPECT_FALSE(mark.enabled());
    EXPECT_TRUE(mark.Object().activeSelf());
    button.SetSelectedImage(true);
    EXPECT_TRUE(mark.enabled());
}

TEST_F(CR_UI_ButtonsTest, ThePickButtonPicksOnlyWhatTheViewAims) {
    manager.SetCustomizationMode(true);
    scene.Frame();
    CR_UI_SelectCreationObjectToEdit& pick = Button<CR_UI_SelectCreationObjectToEdit>();
    // There is an object to pick, but it stands out of aim, so an empty hand below is not due to
    // an empty scene.
    const Ref<CR_Object> placed = scene.PlaceAt(CreatorScene::kCrate, Vec3(40.0f, 0.5f, 40.0f));
    scene.Frame();
    Click(pick); // keyboard and mouse: the pointer is nowhere near
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    EXPECT_TRUE(manager.pressed); // cleared by the next frame step
    scene.Frame();
    EXPECT_FALSE(manager.pressed);
}

TEST_F(CR_UI_ButtonsTest, AButtonWithoutAPushButtonIgnoresClicks) {
    CR_UI_Open& open = Button<CR_UI_Open>(false);
    // The button field is empty here, and the click must neither crash nor open the creator.
    Click(open);
    EXPECT_FALSE(manager.creatorActiveNow);
}

} // namespace
