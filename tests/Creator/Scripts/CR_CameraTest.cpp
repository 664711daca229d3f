/*
 * Steps a creator scene and checks the free camera as two nodes: a target that input, drags,
 * sweeps and the height band act on, and a rig that closes in on it frame by frame. The tests set
 * the camera's public fields or hand it pointer events, run frames and then read positions. View
 * angles gather in inputMouse, pitch first and heading second, so drags are measured as changes to
 * it. The last test reaches the camera through the drag area instead.
 */
#include "Creator/Scripts/CR_Camera.h"

#include "Creator/Scripts/CR_UIDrag.h"
#include "platform/input/CursorLock.h"
#include "platform/ui/PointerEventInfo.h"
#include "tests/Creator/Scripts/CreatorScene.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The creator open, the rig 50 above the ground (clear of every sweep), looking level along +z.
class CR_CameraTest : public ::testing::Test {
protected:
    // The rig is placed before the mode opens, because opening puts the target at the rig's pose.
    // In the other order the target would start from the rig's earlier place.
    CR_CameraTest() {
        scene.camera->Object().Node().SetPositionAndRotation(Vec3(0.0f, 50.0f, 0.0f), IdentityRotation());
        scene.manager->SetCustomizationMode(true);
        scene.Frame();
    }

    SceneNode& Target() { return scene.camera->TargetNode(); }

    PointerEventInfo Drag(Vec2 delta) {
        PointerEventInfo info;
        info.delta = delta;
        return info;
    }

    CreatorScene scene;
    // Declared after the scene, since members are built in declaration order and this reference is
    // read from it.
    CR_Camera& camera = *scene.camera;
};

TEST_F(CR_CameraTest, TheViewIsOnOnlyWhileTheModeIsOn) {
    EXPECT_TRUE(scene.view->Object().activeInHierarchy());
    EXPECT_EQ(Target().parent(), nullptr); // the target flies free of the rig
    // The flag is set directly, without SetCustomizationMode, so it is the next frame that has to
    // notice it and switch the view off.
    scene.manager->creatorActiveNow = false;
    scene.Frame();
    EXPECT_FALSE(scene.view->Object().activeSelf());
}

TEST_F(CR_CameraTest, FullForwardInputMovesTheTargetTwentyUnitsASecondAlongItsPitchedForward) {
    struct Case {
        float pitch;
        Vec3 perSecond;
    };
    // At pitch 30 the target sinks 10 units and advances about 17.32 in a second, still 20 along
    // its path.
    const float down = 20.0f * std::sin(glm::radians(30.0f));
    const float ahead = 20.0f * std::cos(glm::radians(30.0f));
    for (const Case& c : {Case{0.0f, Vec3(0.0f, 0.0f, 20.0f)}, Case{30.0f, Vec3(0.0f, -down, ahead)}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        camera.inputMouse = Vec3(c.pitch, 0.0f, 0.0f);
        scene.input.PressKey(KeyId::W);
        scene.Frames(2); // the input record is a frame behind the camera at most
        const Vec3 before = Target().position();
        // The expected travel is per second, so these fifty frames have to add up to one second,
        // 0.02 each.
        scene.Frames(50);
        ExpectNear(Target().position() - before, c.perSecond, 1e-2f);
        scene.input.ReleaseKey(KeyId::W);
        // The released key gets two frames to leave the input record before the target is put
        // back; otherwise leftover input could carry it off again.
        scene.Frames(2);
        Target().SetPosition(Vec3(0.0f, 50.0f, 0.0f));
    }
}

TEST_F(CR_CameraTest, TheHeightBandHoldsTheTargetAndTestsTheMaximumFirst) {
    struct Case {
        float startHeight;
        float minHeight;
        float maxHeight;
        float endHeight;
    };
    // The last case has its limits crossed to show the order: 60 is above 40 and drops to 40,
    // which is below 70 and rises to 70. Testing the minimum first would end at 40.
    for (const Case& c : {Case{140.0f, 5.0f, 100.0f, 100.0f}, Case{60.0f, 5.0f, 100.0f, 60.0f},
                          Case{60.0f, 70.0f, 40.0f, 70.0f}}) {
        camera.minHeight = c.minHeight;
        camera.maxHeight = c.maxHeight;
        Target().SetPosition(Vec3(0.0f, c.startHeight, 0.0f));
        scene.Frame();
        EXPECT_FLOAT_EQ(Target().position().y, c.endHeight) << "from " << c.startHeight;
    }
}

TEST_F(CR_CameraTest, NearTheGroundTheSweepsAndTheBandLiftTheTarget) {
    // At height 5 the downward sweep meets the ground after 2 units and pushes the target to 6.
    Target().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    scene.Frame();
    // The sweep's 6 already lies above the band's minimum of 5, so the band leaves it alone and
    // this result is the sweep's own.
    EXPECT_NEAR(Target().position().y, 6.0f, 1e-2f);
    // Sweeps off: the band alone lifts it to 5.
    camera.layerMask = LayerSet::None();
    Target().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    scene.Frame();
    EXPECT_FLOAT_EQ(Target().position().y, 5.0f);
}

TEST_F(CR_CameraTest, TheRigClosesDeltaTimesSmoothingOfTheGapAndLandsOnceThatReachesOne) {
    struct Case {
        float frame;
        float smoothing;
        float closed; // fraction of the gap closed by one frame
    };
    // The fraction is frame time times smoothing, held at 1. Half a second at smoothing 8 gives 4,
    // which without the cap would throw the rig 48 units along a gap of 12; 0.25 at smoothing 2
    // closes 6 of the 12.
    for (const Case& c : {Case{1.0f / 60.0f, 1.0f, 1.0f / 60.0f}, Case{1.0f, 1.0f, 1.0f}, Case{0.25f, 4.0f, 1.0f},
                          Case{0.5f, 8.0f, 1.0f}, Case{0.25f, 2.0f, 0.5f}}) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", smoothing " + std::to_string(c.smoothing));
        camera.smoothing = c.smoothing;
        const Vec3 rig{0.0f, 50.0f, 0.0f};
        camera.Node().SetPosition(rig);
        Target().SetPosition(Vec3(12.0f, 50.0f, 0.0f));
        scene.Frame(c.frame);
        const Vec3 expected = rig + Vec3(12.0f, 0.0f, 0.0f) * c.closed;
        // A fully closed gap must land exactly on the target, so it is compared without a
        // tolerance.
        if (c.closed == 1.0f) {
            EXPECT_EQ(camera.Node().position(), Target().position());
        } else {
            ExpectNear(camera.Node().position(), expected, 1e-4f);
        }
    }
}

TEST_F(CR_CameraTest, DragsTurnTheViewByTheirGains) {
    struct Case {
        Vec2 delta;
        float orbitXSpeed;
        float orbitYSpeed;
        Vec3 change;
    };
    // Each pixel is worth 0.1 times the speed of its axis. Sideways drags add to the heading and
    // upward ones lower the pitch: 30 at speed 2 gives 6, and -20 at speed 0.5 gives a pitch of
    // +1.
    for (const Case& c : {Case{{10.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f}},
                          Case{{0.0f, 10.0f}, 1.0f, 1.0f, {-1.0f, 0.0f, 0.0f}},
                          Case{{30.0f, -20.0f}, 2.0f, 0.5f, {1.0f, 6.0f, 0.0f}}}) {
        camera.orbitXSpeed = c.orbitXSpeed;
        camera.orbitYSpeed = c.orbitYSpeed;
        const Vec3 before = camera.inputMouse;
        camera.OnDrag(Drag(c.delta));
        ExpectNear(camera.inputMouse - before, c.change);
        EXPECT_TRUE(camera.dragging);
    }
    camera.OnDragEnded(Drag({0.0f, 0.0f}));
    EXPECT_FALSE(camera.dragging);
}

TEST_F(CR_CameraTest, TheMouseLooksOnlyDuringADragWithTheCursorLocked) {
    struct Case {
        bool dragging;
        CursorLockState lock;
        Vec3 change;
    };
    for (const Case& c : {Case{true, CursorLockState::Locked, {-2.0f, 0.0f, 0.0f}},
                          Case{true, CursorLockState::None, {0.0f, 0.0f, 0.0f}},
                          Case{false, CursorLockState::Locked, {0.0f, 0.0f, 0.0f}}}) {
        scene.input.SetPointerPosition(Vec2(500.0f, 500.0f));
        // These frames use up the jump to 500 before the starting angles are read, so only the
        // later move of 2 is measured.
        scene.Frames(2);
        camera.dragging = c.dragging;
        CursorLock::Current().state = c.lock;
        const Vec3 before = camera.inputMouse;
        scene.input.SetPointerPosition(Vec2(502.0f, 500.0f));
        // Two frames cover a record that runs one frame behind. The pointer rests in the second,
        // so the move still counts once.
        scene.Frames(2);
        ExpectNear(camera.inputMouse - before, c.change);
    }
}

TEST_F(CR_CameraTest, LookAtPutsTheTargetTwentyFiveUnitsFromTheObject) {
    SceneObject& object = CreateSceneObject("Object");
    object.Node().SetPosition(Vec3(10.0f, 0.0f, 30.0f));
    camera.LookAt(object.Node());
    EXPECT_NEAR(glm::distance(Target().position(), object.Node().position()), 25.0f, 1e-4f);
    ExpectNear(Target().forward(), glm::normalize(object.Node().position() - Target().position()), 1e-4f);
    // The stored angles must follow the new rotation, because the next drag adds to them and would
    // otherwise start from the old view.
    EXPECT_TRUE(EulerNear(camera.inputMouse, Target().eulerAngles()));

    // From straight above a low object the target would end below the minimum; the next frame
    // lifts it.
    object.Node().SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    // The offset of 0.1 keeps the line of sight from being exactly vertical, where a look rotation
    // has no defined heading.
    Target().SetPosition(Vec3(0.0f, 50.0f, 0.1f));
    camera.minHeight = 30.0f;
    camera.LookAt(object.Node());
    EXPECT_LT(Target().position().y, 30.0f);
    scene.Frame();
    EXPECT_FLOAT_EQ(Target().position().y, 30.0f);
}

TEST_F(CR_CameraTest, WithTimeStoppedDragsTurnTheTargetButNothingMoves) {
    scene.runtime.Clock().timeScale = 0.0f;
    scene.input.PressKey(KeyId::W);
    Target().SetPosition(Vec3(5.0f, 50.0f, 0.0f));
    const Vec3 rig = camera.Node().position();
    camera.OnDrag(Drag({100.0f, 0.0f}));
    scene.Frames(5);
    ExpectNear(Target().position(), Vec3(5.0f, 50.0f, 0.0f));
    ExpectNear(camera.Node().position(), rig);
    // The drag of 100 at the default speed is worth 10 degrees of heading, and it shows although
    // no time passes.
    EXPECT_TRUE(EulerNear(Target().eulerAngles(), Vec3(0.0f, 10.0f, 0.0f)));
    scene.runtime.Clock().timeScale = 1.0f;
    // One second closes the whole gap. W is still down, so the target moves in this frame too, and
    // equality requires the rig to follow after that move.
    scene.Frame(1.0f);
    EXPECT_EQ(camera.Node().position(), Target().position());
}

TEST_F(CR_CameraTest, ReopeningTheModeTakesUpTheTargetAtTheRig) {
    Target().SetPosition(Vec3(30.0f, 60.0f, 0.0f));
    scene.manager->SetCustomizationMode(false);
    camera.Node().SetPositionAndRotation(Vec3(1.0f, 40.0f, 2.0f), RotationFromEuler(0.0f, 90.0f, 0.0f));
    scene.manager->SetCustomizationMode(true);
    // No frame runs in between: the target is taken up inside SetCustomizationMode itself, and its
    // old place at (30, 60, 0) is dropped.
    ExpectNear(Target().position(), Vec3(1.0f, 40.0f, 2.0f));
    EXPECT_TRUE(EulerNear(camera.inputMouse, Vec3(0.0f, 90.0f, 0.0f)));
    EXPECT_FALSE(camera.dragging);
}

TEST(CR_UIDragTest, DragsReachTheCameraEvenWhileItIsOffAndTheToggleLocksAndFrees) {
    CreatorScene scene;
    SceneObject& area = CreateSceneObject("DragArea");
    CR_UIDrag& drag = area.AttachComponent<CR_UIDrag>();
    PointerEventInfo info;
    drag.OnEndDrag(info); // before any drag found a camera: nothing
    info.delta = Vec2(20.0f, 0.0f);
    drag.OnDrag(info);
    // The drag area finds the camera on its first drag, although this test never opens the
    // creator.
    EXPECT_EQ(drag.FreeCameraController(), scene.camera);
    EXPECT_TRUE(scene.camera->dragging);
    EXPECT_FLOAT_EQ(scene.camera->inputMouse.y, 2.0f);
    drag.OnEndDrag(info);
    EXPECT_FALSE(scene.camera->dragging);

    const CursorLockState sequence[] = {CursorLockState::Locked, CursorLockState::None, CursorLockState::Locked};
    for (const CursorLockState expected : sequence) {
        drag.ToggleCursorLock();
        EXPECT_EQ(CursorLock::Current().state, expected);
    }
    // Any state other than Locked has to toggle to Locked, so Confined does not count as locked.
    CursorLock::Current().state = CursorLockState::Confined;
    drag.ToggleCursorLock();
    EXPECT_EQ(CursorLock::Current().state, CursorLockState::Locked);
}

} // namespace
