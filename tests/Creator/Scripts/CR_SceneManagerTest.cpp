/*
 * Exercises the scene manager's interactive side: spawning with its rate limit, placing with its
 * spacing rule, turning and raising the held object, freezing, picking, and switching between
 * creation and scene cameras. Tests either call the manager directly or feed keys, wheel and mouse
 * through the fixture's input and run frames. A spawned object is held as currentCreationObject
 * until it is placed or destroyed, and its turn is remembered in latestRotation for the next
 * spawn. Tests that spawn more than once clear createdTime so that the rate limit does not
 * interfere.
 */
#include "Creator/Scripts/CR_SceneManager.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/input/CursorLock.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/Creator/Scripts/CreatorScene.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compared for equality with the message on screen, so a change of wording in the manager has to
// be made here too.
constexpr const char* kCoolDown = "You are spawning too many objects, cool down...";
constexpr const char* kTooClose = "You are spawning an object too close to another one...";

// Where the rig's aim ray meets the ground, lifted 2 along the ground's normal.
const Vec3 kAimPoint{0.0f, 2.0f, 40.0f * std::cos(glm::radians(30.0f)) - 30.0f};

// A point on the rig's view axis, 30 units ahead: what the centre of the view looks at.
const Vec3 kOnViewAxis{0.0f, 20.0f - 15.0f, 30.0f * std::cos(glm::radians(30.0f)) - 30.0f};

// Compares by angle with a small tolerance, because turns built up over many frames carry rounding
// errors that an exact comparison would reject.
bool SameRotation(const Rotation& a, const Rotation& b) { return AngleBetween(a, b) < 0.01f; }

TEST(CR_SceneManagerTest, ASecondSpawnWaitsUntilTheAccumulatorFallsBelowTheLimit) {
    // Frames of 1/8 s are exact in binary, so the accumulator's arithmetic is exact too.
    struct Case {
        int framesAfterFirstSpawn;
        bool allowed;
    };
    // The cases bracket the limit to a single frame: after 4 frames, or 0.5 s, the spawn is still
    // refused, and after 5, or 0.625 s, it is allowed.
    for (const Case& c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{20, true}}) {
        SCOPED_TRACE("frames of 1/8 s after the first spawn: " + std::to_string(c.framesAfterFirstSpawn));
        CreatorScene scene;
        CR_SceneManager& manager = *scene.manager;
        scene.Spawn(CreatorScene::kCrate);
        EXPECT_EQ(manager.createdTime, 2.5f);
        scene.manager->PlaceCreationObject();
        scene.Frames(c.framesAfterFirstSpawn, 0.125f);
        // Taken just before the request, so the checks can tell a spawn, which adds 2.5 to what is
        // left, from a refusal, which adds nothing.
        const float before = manager.createdTime;

        manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
        // Set on purpose: a spawn request must clear the freeze whether it is granted or refused.
        manager.freeze = true;
        manager.SpawnCreationObject();
        EXPECT_FALSE(manager.freeze);
        if (c.allowed) {
            EXPECT_TRUE(IsAlive(manager.currentCreationObject));
            // The cost is added to the remainder instead of replacing it, so spawns in quick
            // succession build up a longer wait.
            EXPECT_EQ(manager.createdTime, before + 2.5f);
            EXPECT_EQ(scene.Message(), "");
        } else {
            EXPECT_FALSE(IsAlive(manager.currentCreationObject));
            EXPECT_EQ(manager.createdTime, before);
            EXPECT_EQ(scene.Message(), kCoolDown);
            EXPECT_EQ(manager.allCreationObjects.size(), 1u);
        }
    }
}

TEST(CR_SceneManagerTest, TheAccumulatorStandsStillWhileTimeIsPaused) {
    CreatorScene scene;
    scene.Spawn(CreatorScene::kCrate);
    // With a time scale of 0 the frames still run but no game time passes, so even 50 of them
    // leave the full 2.5.
    scene.runtime.Clock().timeScale = 0.0f;
    scene.Frames(50);
    EXPECT_EQ(scene.manager->createdTime, 2.5f);
}

TEST(CR_SceneManagerTest, ASpawnRequestWhileHoldingOnlyPlaces) {
    CreatorScene scene;
    CR_SceneManager& manager = *scene.manager;
    CR_Object& first = scene.Spawn(CreatorScene::kCrate);
    manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
    // With the accumulator empty, the rate limit cannot be the reason why no cone appears.
    manager.createdTime = 0.0f;

    // Places the crate and also clears the cone selected beforehand, so this one request does not
    // go on to spawn.
    manager.SpawnCreationObject();
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    EXPECT_FALSE(IsAlive(manager.selectedCreationObjectToSpawn));
    EXPECT_EQ(manager.CurrentSelectedCreationObjectIndex(), -1);
    EXPECT_EQ(manager.allCreationObjects.size(), 1u);
    EXPECT_EQ(manager.allCreationObjects[0].Get(), &first);

    // Now nothing is held and nothing is selected, so the request has nothing to do and reports
    // nothing.
    manager.SpawnCreationObject();
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    EXPECT_EQ(manager.allCreationObjects.size(), 1u);
    EXPECT_EQ(scene.Message(), "");
}

TEST(CR_SceneManagerTest, SpacingRefusesAPlaceCloserThanOneToAnyCreationObject) {
    struct Case {
        const char* what;
        const char* neighbourOwner; // null: no neighbour at all
        float distance;
        bool placed;
    };
    // The comparison is strict: with x at 10 and 11 the distance is exactly 1.0 and is accepted,
    // while 0.99 is refused. Who owns the neighbour makes no difference.
    for (const Case& c : {Case{"exactly 1.0 from an own object", "Player", 1.0f, true},
                          Case{"0.99 from an own object", "Player", 0.99f, false},
                          Case{"0.5 from a scene-placed object", "", 0.5f, false},
                          Case{"1.5 from a scene-placed object", "", 1.5f, true},
                          Case{"alone in the scene", nullptr, 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        CreatorScene scene;
        CR_SceneManager& manager = *scene.manager;
        const Vec3 spot{10.0f, 0.5f, 10.0f};
        // A null owner means no neighbour, while an empty string is a real neighbour that belongs
        // to the scene.
        if (c.neighbourOwner != nullptr) {
            SceneObject& neighbour = CreateSceneObject("Neighbour");
            CR_Object& object = neighbour.AttachComponent<CR_Object>();
            object.owner = c.neighbourOwner;
            object.targetPosition = spot;
            object.ApplyPose();
        }
        CR_Object& held = scene.Spawn(CreatorScene::kCrate);
        // Shifted along x only, so the distance to the neighbour equals the case's value.
        // ApplyPose below moves the node there without a frame, which would also run the manager's
        // own update.
        held.targetPosition = spot + Vec3(c.distance, 0.0f, 0.0f);
        held.targetRotation = RotationFromEuler(0.0f, 45.0f, 0.0f);
        held.ApplyPose();
        manager.freeze = true;
        manager.PlaceCreationObject();

        EXPECT_FALSE(IsAlive(manager.currentCreationObject));
        EXPECT_FALSE(IsAlive(manager.selectedCreationObjectToSpawn));
        EXPECT_FALSE(manager.freeze);
        // Refusing a place destroys the held object instead of leaving it in hand. Either way
        // nothing stays held, selected or frozen.
        EXPECT_EQ(held.IsDestroyed(), !c.placed);
        EXPECT_EQ(manager.allCreationObjects.size(), c.placed ? 1u : 0u);
        EXPECT_EQ(scene.Message(), c.placed ? "" : kTooClose);
        // Only a successful placing passes its 45 degree turn on to later spawns; after a refusal
        // the remembered turn is the identity.
        EXPECT_TRUE(SameRotation(manager.latestRotation,
                                 c.placed ? RotationFromEuler(0.0f, 45.0f, 0.0f) : IdentityRotation()));
    }
}

TEST(CR_SceneManagerTest, FullTurnInputForNineTenthsOfASecondTurnsNinetyDegreesAtAnyFrameRate) {
    // The two rates take 45 and 27 frames for the same 0.9 s. Equal results show that the turn
    // scales with frame time, at 100 degrees per second.
    for (const int framesPerSecond : {50, 30}) {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames per second");
        CreatorScene scene;
        CR_SceneManager& manager = *scene.manager;
        manager.SetCustomizationMode(true);
        CR_Object& held = scene.Spawn(CreatorScene::kCrate);
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        // Rounds instead of truncating, since 0.9 is not exact in binary and a product just below
        // a whole number would lose a frame.
        const int frames = static_cast<int>(std::lround(0.9 * framesPerSecond));
        scene.input.PressKey(KeyId::Alpha4);
        scene.Frames(frames, frame);
        scene.input.ReleaseKey(KeyId::Alpha4);
        // Runs on after the release, so a turn that continued past 90 degrees would show up.
        scene.Frames(3, frame);
        EXPECT_TRUE(SameRotation(held.targetRotation, RotationFromEuler(90.0f, 0.0f, 0.0f)))
            << "turned by " << AngleBetween(held.targetRotation, IdentityRotation());
        // Turning must not shift the object. The view starts at height 20 and looks 30 degrees
        // down, so it meets the ground after 40 units, at z = 34.64 - 30 = 4.64; the 2 in height
        // is the lift.
        ExpectNear(held.targetPosition, kAimPoint, 1e-3f);

        manager.PlaceCreationObject();
        EXPECT_TRUE(SameRotation(manager.latestRotation, RotationFromEuler(90.0f, 0.0f, 0.0f)));
        manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
        manager.createdTime = 0.0f;
        manager.SpawnCreationObject();
        // The remembered turn arrives in the new object's offset, not in its target rotation.
        EXPECT_TRUE(SameRotation(manager.currentCreationObject->offsetRotation, RotationFromEuler(90.0f, 0.0f, 0.0f)));
    }
}

TEST(CR_SceneManagerTest, TheWheelRaisesTheHeldObjectInWorldUpWhateverItsRotation) {
    CreatorScene scene;
    scene.manager->SetCustomizationMode(true);
    CR_Object& held = scene.Spawn(CreatorScene::kCrate);
    // Rolled by 90 degrees, the object's own up axis lies along world x. Raising it along its own
    // axis would therefore show in x, not in y.
    held.targetRotation = RotationFromEuler(0.0f, 0.0f, 90.0f);
    // 50 units of scroll give a rise of 1.0, or 0.02 per unit.
    scene.input.AddScroll(50.0f);
    scene.Frames(3);
    ExpectNear(held.offsetPosition, Vec3(0.0f, 1.0f, 0.0f));
    scene.Frame();
    ExpectNear(held.Node().position(), kAimPoint + Vec3(0.0f, 1.0f, 0.0f), 1e-3f);
}

TEST(CR_SceneManagerTest, ResetWhileFrozenStaysAtTheOriginUntilFreezeIsOff) {
    CreatorScene scene;
    CR_SceneManager& manager = *scene.manager;
    manager.SetCustomizationMode(true);
    CR_Object& held = scene.Spawn(CreatorScene::kCrate);
    // Offset, turn and, below, latestRotation all start away from their reset values, so each
    // check after the reset can fail.
    held.offsetPosition = Vec3(0.0f, 3.0f, 0.0f);
    held.targetRotation = RotationFromEuler(0.0f, 30.0f, 0.0f);
    scene.Frames(2);
    manager.latestRotation = RotationFromEuler(10.0f, 0.0f, 0.0f);

    scene.input.PressKey(KeyId::Space);
    scene.Frame();
    // Space toggles the freeze on a new press, so the key is released before it is pressed again
    // later.
    scene.input.ReleaseKey(KeyId::Space);
    EXPECT_TRUE(manager.freeze);
    scene.input.PressKey(KeyId::G);
    scene.Frame();
    scene.input.ReleaseKey(KeyId::G);
    EXPECT_TRUE(SameRotation(manager.latestRotation, IdentityRotation()));
    ExpectNear(held.Node().position(), Vec3(0.0f));
    // While frozen the aim does not move the object, so the origin set by the reset has to last
    // through these frames.
    scene.Frames(5);
    ExpectNear(held.Node().position(), Vec3(0.0f));
    EXPECT_TRUE(SameRotation(held.Node().rotation(), IdentityRotation()));

    scene.input.PressKey(KeyId::Space);
    scene.Frame();
    scene.input.ReleaseKey(KeyId::Space);
    EXPECT_FALSE(manager.freeze);
    scene.Frames(2);
    // With the freeze off the object follows the aim again. It returns to the plain aim point, not
    // 3 above it, because the reset cleared the offset as well.
    ExpectNear(held.Node().position(), kAimPoint, 1e-3f);
    EXPECT_TRUE(SameRotation(held.Node().rotation(), IdentityRotation()));
}

TEST(CR_SceneManagerTest, EnteringTheModePlacesTheHeldObjectAndLeavingItSwitchesEveryListedCameraOn) {
    CreatorScene scene;
    CR_SceneManager& manager = *scene.manager;
    SceneObject& offBefore = CreateSceneObject("Off Camera");
    offBefore.AttachComponent<ViewCamera>();
    // Inactive before the mode is entered and added to the list by hand. Leaving the mode does not
    // restore earlier states but switches on each listed camera, this one included.
    offBefore.SetActive(false);
    manager.otherCameras.emplace_back(&offBefore);
    CR_Object& held = scene.Spawn(CreatorScene::kCrate);
    // The cursor starts locked here and confined before leaving, so both changes of mode have to
    // set it to None themselves.
    CursorLock::Current().state = CursorLockState::Locked;

    manager.SetCustomizationMode(true);
    EXPECT_TRUE(manager.creatorActiveNow);
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    // Entering the mode puts the held object down; it must not be lost.
    EXPECT_FALSE(held.IsDestroyed());
    EXPECT_TRUE(scene.camera->Object().activeSelf());
    EXPECT_FALSE(scene.sceneCamera->activeSelf());
    EXPECT_EQ(CursorLock::Current().state, CursorLockState::None);
    scene.Frame();
    EXPECT_EQ(ViewCamera::Main(), scene.view);

    CursorLock::Current().state = CursorLockState::Confined;
    manager.SetCustomizationMode(false);
    EXPECT_FALSE(manager.creatorActiveNow);
    EXPECT_FALSE(scene.camera->Object().activeSelf());
    EXPECT_TRUE(scene.sceneCamera->activeSelf());
    EXPECT_TRUE(offBefore.activeSelf());
    EXPECT_EQ(CursorLock::Current().state, CursorLockState::None);
}

// Picking with the mouse at the centre of the screen, where the aim ray also goes.
class Picking : public ::testing::Test {
protected:
    // The mode is switched on before the crate is placed, because entering it would put down
    // anything held. The crate goes 30 units along the view axis, at about (0, 5, -4.02), and the
    // pointer to the centre of a 1920 by 1080 screen. The last frame lets the manager see both.
    Picking() {
        scene.manager->SetCustomizationMode(true);
        scene.Frame();
        placed = scene.PlaceAt(CreatorScene::kCrate, kOnViewAxis);
        scene.input.SetPointerPosition(Vec2(960.0f, 540.0f));
        scene.Frame();
    }

    // Press and release each get their own frame, so the next click counts as a new press.
    void Click() {
        scene.input.SetMouseButton(0, true);
        scene.Frame();
        scene.input.SetMouseButton(0, false);
        scene.Frame();
    }

    // Makes a 200 by 200 panel on the canvas that covers the pointer. The layer is the only thing
    // the callers vary.
    SceneObject& UiElement(int layer) {
        SceneObject& element = CreateSceneObject("Panel", &scene.canvas->Node());
        element.layer = layer;
        element.AttachComponent<UiRect>().size = Vec2(200.0f, 200.0f);
        element.AttachComponent<UiImage>();
        return element;
    }

    CreatorScene scene;
    Ref<CR_Object> placed;
};

TEST_F(Picking, TheLeftButtonPicksAnOwnEditableObjectOnce) {
    ASSERT_TRUE(IsAlive(placed));
    EXPECT_TRUE(scene.manager->canSelectAnObject);
    // Pressed without Click, so the state can be checked while the button is still down.
    scene.input.SetMouseButton(0, true);
    scene.Frame();
    EXPECT_EQ(scene.manager->currentCreationObject.Get(), placed.Get());
    // The press is used up in the frame that picks, so holding the button does not pick again.
    EXPECT_FALSE(scene.manager->pressed);
    // The camera turns to look at it from 25 units.
    EXPECT_NEAR(glm::distance(scene.camera->TargetNode().position(), placed->Node().position()), 25.0f, 1e-3f);
    scene.input.SetMouseButton(0, false);
    scene.Frame();
}

TEST_F(Picking, AUiElementOnTheUiLayerBlocksPickingAndKeepsTheLastAnswer) {
    struct Case {
        int layer;
        bool blocks;
    };
    for (const Case& c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE("UI element on layer " + std::to_string(c.layer));
        SceneObject& element = UiElement(c.layer);
        // With the crate out of the way, a fresh test of the ray would give false. If
        // canSelectAnObject is still true, it is the answer from before the panel appeared, kept
        // because the UI blocks the test.
        placed->targetPosition = Vec3(40.0f, 0.5f, 40.0f); // off the pick ray
        scene.Frames(2);
        EXPECT_EQ(scene.manager->IsMouseOverUI(), c.blocks);
        EXPECT_EQ(scene.manager->canSelectAnObject, c.blocks);
        placed->targetPosition = kOnViewAxis;
        scene.Frame();
        // The crate is back on the ray, so only the panel can stop this click from picking it.
        Click();
        EXPECT_EQ(IsAlive(scene.manager->currentCreationObject), !c.blocks);
        // Puts down what the second case picked and does nothing in the first, where nothing is
        // held.
        scene.manager->PlaceCreationObject();
        DestroyObject(element);
        scene.Frame();
    }
}

TEST_F(Picking, ANonEditableOrForeignObjectIsNeverPicked) {
    struct Case {
        const char* what;
        bool editable;
        const char* owner;
    };
    // Each case breaks just one condition of a crate that could otherwise be picked, so a refusal
    // points to that condition.
    for (const Case& c : {Case{"not editable", false, "Player"}, Case{"another creator's", true, "Someone"},
                          Case{"placed by the scene", true, ""}}) {
        SCOPED_TRACE(c.what);
        placed->editable = c.editable;
        placed->owner = c.owner;
        // Lets the manager look again with the changed values; before this frame canSelectAnObject
        // still holds the earlier answer.
        scene.Frame();
        EXPECT_FALSE(scene.manager->canSelectAnObject);
        Click();
        EXPECT_FALSE(IsAlive(scene.manager->currentCreationObject));
    }
}

TEST(CR_SceneManagerTest, WithOnScreenControlsTheSixEventsChangeNothing) {
    CreatorScene scene(true);
    CR_SceneManager& manager = *scene.manager;
    manager.SetCustomizationMode(true);
    CR_Object& held = scene.Spawn(CreatorScene::kCrate);
    // The held object, its offset and the selected cone give each key something to change:
    // placing, destroying, resetting, freezing or picking would show in one of the checks below.
    held.offsetPosition = Vec3(0.0f, 1.0f, 0.0f);
    manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
    scene.Frame();
    // Five keys cover six events, since F serves both to spawn and to place.
    for (const KeyId key : {KeyId::F, KeyId::Backspace, KeyId::G, KeyId::Space, KeyId::Mouse0}) {
        scene.input.PressKey(key);
        scene.Frame();
        scene.input.ReleaseKey(key);
        scene.Frame();
    }
    EXPECT_EQ(manager.currentCreationObject.Get(), &held);
    EXPECT_FALSE(held.IsDestroyed());
    EXPECT_FALSE(manager.freeze);
    EXPECT_FALSE(manager.pressed);
    EXPECT_EQ(manager.CurrentSelectedCreationObjectIndex(), CreatorScene::kCone);
    ExpectNear(held.offsetPosition, Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(manager.allCreationObjects.size(), 1u);
}

TEST(CR_SceneManagerTest, OnScreenPickingAimsThroughTheCentreOfTheView) {
    CreatorScene scene(true);
    CR_SceneManager& manager = *scene.manager;
    manager.SetCustomizationMode(true);
    scene.Frame();
    const Ref<CR_Object> placed = scene.PlaceAt(CreatorScene::kCrate, kOnViewAxis);
    scene.Frame();
    EXPECT_TRUE(manager.canSelectAnObject);
    // Sets the press and calls CheckObject by hand, as the mouse button has no effect with
    // on-screen controls. The pointer is not set either, so the aim can only come from the view.
    manager.pressed = true;
    manager.CheckObject();
    EXPECT_EQ(manager.currentCreationObject.Get(), placed.Get());
}

TEST(CR_SceneManagerTest, KeyboardSpawnsPlacesAndDestroys) {
    CreatorScene scene;
    CR_SceneManager& manager = *scene.manager;
    manager.SetCustomizationMode(true);
    manager.SelectCreationObjectToSpawn(CreatorScene::kCrate);
    scene.input.PressKey(KeyId::F);
    scene.Frame();
    scene.input.ReleaseKey(KeyId::F);
    scene.Frame();
    ASSERT_TRUE(IsAlive(manager.currentCreationObject));
    // Kept as a Ref because the manager drops its own reference once the object is placed.
    const Ref<CR_Object> first = manager.currentCreationObject;
    EXPECT_EQ(first->owner, "Player");
    // The same key now places, because an object is held.
    scene.input.PressKey(KeyId::F);
    scene.Frame();
    scene.input.ReleaseKey(KeyId::F);
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    EXPECT_FALSE(first->IsDestroyed());

    manager.SelectCreationObjectToSpawn(CreatorScene::kCone);
    manager.createdTime = 0.0f;
    manager.SpawnCreationObject();
    const Ref<CR_Object> second = manager.currentCreationObject;
    scene.input.PressKey(KeyId::Backspace);
    scene.Frame();
    EXPECT_FALSE(IsAlive(second));
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    // Destroying also takes the object off the manager's list, leaving only the placed crate.
    EXPECT_EQ(manager.allCreationObjects.size(), 1u);
    EXPECT_TRUE(SameRotation(manager.latestRotation, IdentityRotation()));
}

TEST(CR_SceneManagerTest, WithoutACreationCameraTheManagerLogsOncePerEnableAndItsButtonsDoNoHarm) {
    // Must exist before the scene, because the error is logged while the scene is being built.
    LogCapture log;
    CreatorScene scene(false, false);
    CR_SceneManager& manager = *scene.manager;
    const auto errors = [&] {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.level == LogLevel::Error && entry.text == CR_SceneManager::kNoCameraError ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(errors(), 1);
    EXPECT_FALSE(manager.enabled());
    // The manager must not stay subscribed to input events after it has switched itself off.
    EXPECT_FALSE(CR_InputManager::OnCreationObjectPlaced().Contains({&manager, 2}));

    manager.SelectCreationObjectToSpawn(CreatorScene::kCrate);
    // Counted after the selection and compared after all the calls, so an object created or
    // destroyed by any of them would show.
    const std::size_t objects = scene.runtime.Objects().ObjectCount();
    manager.SetCustomizationMode(true);
    manager.SpawnCreationObject();
    manager.PlaceCreationObject();
    manager.DestroyCreationObject();
    manager.ResetCreationObject();
    manager.CheckObject();
    scene.Frames(3);
    EXPECT_FALSE(manager.creatorActiveNow);
    EXPECT_FALSE(IsAlive(manager.currentCreationObject));
    EXPECT_TRUE(scene.sceneCamera->activeSelf());
    EXPECT_EQ(scene.runtime.Objects().ObjectCount(), objects);

    manager.SetEnabled(true);
    // The second error comes from the new enable. A count of exactly 2 also shows that the calls
    // and frames in between logged no further error of this kind.
    EXPECT_EQ(errors(), 2);
    EXPECT_FALSE(manager.enabled());
}

TEST(CR_SceneManagerTest, OtherCamerasAreEveryCameraButTheCreationView) {
    CreatorScene scene;
    CR_SceneManager& manager = *scene.manager;
    // The manager has to find its camera again. Activating the camera object puts both cameras in
    // the active scene, so leaving out the creation view is a real choice and not a result of it
    // being inactive.
    manager.creationCamera.Reset();
    scene.camera->Object().SetActive(true);
    manager.GetAllOtherCameras();
    ASSERT_EQ(manager.otherCameras.size(), 1u);
    EXPECT_EQ(manager.otherCameras[0].Get(), scene.sceneCamera);
    EXPECT_EQ(manager.creationCamera.Get(), scene.camera);
}

TEST(CR_SceneManagerTest, CatalogueLookUpsByName) {
    CreatorScene scene;
    EXPECT_EQ(scene.manager->FindCreationObjectIndex("Cone"), 1);
    // Names are matched with case, and -1 stands for no match, just as it stands for nothing
    // selected below.
    EXPECT_EQ(scene.manager->FindCreationObjectIndex("cone"), -1);
    EXPECT_EQ(scene.manager->CurrentSelectedCreationObjectIndex(), -1);
    scene.manager->SelectCreationObjectToSpawn(2);
    EXPECT_EQ(scene.manager->CurrentSelectedCreationObjectIndex(), 2);
}

} // namespace
