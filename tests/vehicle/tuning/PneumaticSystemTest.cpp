/*
 * Exercises PneumaticSystem, where four held commands move the front and rear axles at 0.1 per
 * second, with limits of 0.1 and 0.5, and a pump sound accompanies them. The setters change a flag
 * and start or stop the sound at once, whereas the wheels move in the frames that follow. In a
 * frame, the first live wheel of an axle sets the value that the others copy. The sound source is
 * created in the first frame, so tests that ask about the pump step the runtime beforehand. Value
 * tables cover the limits and the command sequences.
 */
#include "vehicle/tuning/PneumaticSystem.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/time/Runtime.h"
#include "tests/support/SoundClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One such frame moves a held axle by 0.1 * 0.02 = 0.002, so ten give 0.02 and fifty give 0.1.
constexpr float kFrame = 0.02f;

class PneumaticSystemTest : public ::testing::Test {
protected:
    // Ten seconds outlast the one-second hold tested below, so silence after it means the pump was
    // stopped and not that the clip ran out.
    PneumaticSystemTest() { system.pneumaticSound = Clip("Pump", 10.0f); }

    // The order of calls matters: the wheel added first to an axle is the one the rest follow.
    PhysicsWheel& AddWheel(std::vector<Ref<PhysicsWheel>>& axle, float distance) {
        SceneObject& wheel = CreateSceneObject("Wheel" + std::to_string(++wheelCount_), &car.Node());
        PhysicsWheel& physicsWheel = wheel.AttachComponent<PhysicsWheel>();
        physicsWheel.suspensionDistance = distance;
        axle.emplace_back(&physicsWheel);
        return physicsWheel;
    }

    std::vector<float> Distances(const std::vector<Ref<PhysicsWheel>>& axle) const {
        std::vector<float> distances;
        for (const Ref<PhysicsWheel>& wheel : axle) {
            distances.push_back(wheel->suspensionDistance);
        }
        return distances;
    }

    // Dereferences the source, so at least one frame must have run before the first call.
    bool PumpPlaying() const { return system.audioSource()->isPlaying(); }

    Runtime runtime;
    SceneObject& car = CreateSceneObject("Car");
    // Initialised after car, which it is attached to, and before the constructor body, which sets
    // its clip.
    PneumaticSystem& system = car.AttachComponent<PneumaticSystem>();

private:
    int wheelCount_ = 0;
};

TEST_F(PneumaticSystemTest, StartAttachesAQuietPumpSourceWithTheClip) {
    EXPECT_FALSE(IsAlive(system.audioSource()));
    runtime.Step(kFrame);
    ASSERT_TRUE(IsAlive(system.audioSource()));
    const SoundSource& source = *system.audioSource();
    EXPECT_EQ(&source.Object(), &car);
    EXPECT_EQ(source.clip, system.pneumaticSound);
    // With neither autoplay nor looping, the pump needs a command to sound and falls silent when
    // its clip ends.
    EXPECT_FALSE(source.playOnStart);
    EXPECT_FALSE(source.loop);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(PneumaticSystemTest, HoldingRaiseFrontForOneSecondLiftsTheFrontAxleOnly) {
    PhysicsWheel& frontLeft = AddWheel(system.frontWheels, 0.3f);
    PhysicsWheel& frontRight = AddWheel(system.frontWheels, 0.3f);
    AddWheel(system.rearWheels, 0.3f);
    AddWheel(system.rearWheels, 0.3f);
    runtime.Step(kFrame);

    system.SetFrontLift(true);
    // Checked before another frame runs, because the setter itself starts the sound.
    EXPECT_TRUE(PumpPlaying());
    runtime.StepFrames(50, kFrame);
    system.SetFrontLift(false);
    EXPECT_FALSE(PumpPlaying());

    // Fifty steps of 0.002 raise 0.3 to 0.4; the tolerance takes up the rounding of that many
    // additions.
    EXPECT_NEAR(frontLeft.suspensionDistance, 0.4f, 1e-4f);
    EXPECT_EQ(frontRight.suspensionDistance, frontLeft.suspensionDistance);
    EXPECT_EQ(Distances(system.rearWheels), (std::vector<float>{0.3f, 0.3f}));

    // More frames after the release show that the axle holds its height.
    runtime.StepFrames(10, kFrame);
    EXPECT_NEAR(frontLeft.suspensionDistance, 0.4f, 1e-4f);
}

TEST_F(PneumaticSystemTest, EveryWheelOfAnAxleTakesTheFirstWheelsValueWithNothingHeld) {
    AddWheel(system.frontWheels, 0.25f);
    AddWheel(system.frontWheels, 0.4f);
    AddWheel(system.frontWheels, 0.1f);
    AddWheel(system.rearWheels, 0.35f);
    AddWheel(system.rearWheels, 0.2f);
    runtime.Step(kFrame);
    // The first value is copied, not averaged: both 0.4 and 0.1 become 0.25.
    EXPECT_EQ(Distances(system.frontWheels), (std::vector<float>{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Distances(system.rearWheels), (std::vector<float>{0.35f, 0.35f}));
}

TEST_F(PneumaticSystemTest, EmptySlotsArePassedOver) {
    system.frontWheels.emplace_back(); // never set
    PhysicsWheel& first = AddWheel(system.frontWheels, 0.2f);
    PhysicsWheel& gone = AddWheel(system.frontWheels, 0.2f);
    PhysicsWheel& last = AddWheel(system.frontWheels, 0.3f);
    // The axle keeps its entry for the destroyed wheel. The leader is the first live wheel, which
    // goes from 0.2 to 0.2 + 10 * 0.002 = 0.22, and the last wheel drops from 0.3 to match it.
    DestroyObject(gone.Object());
    system.SetFrontLift(true);
    runtime.StepFrames(10, kFrame);
    EXPECT_NEAR(first.suspensionDistance, 0.22f, 1e-5f);
    EXPECT_EQ(last.suspensionDistance, first.suspensionDistance);
}

struct AxleStep {
    std::string name;
    float start;
    bool up;
    bool down;
    // Frame length in seconds: 0.05 gives a step of 0.005, 0.5 a step of 0.05, and 0 no movement.
    float frame;
    std::vector<float> after; // the axle's value after each frame
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const AxleStep& c, std::ostream* out) { *out << c.name; }

class PneumaticAxleStepTest : public PneumaticSystemTest, public ::testing::WithParamInterface<AxleStep> {};

TEST_P(PneumaticAxleStepTest, MovesByOneStepPerFrameUpToTheLimit) {
    const AxleStep& c = GetParam();
    PhysicsWheel& rear = AddWheel(system.rearWheels, c.start);
    // Both flags are set before the first frame, so that frame already moves the axle and the
    // first expected value lies one step from the start.
    system.SetRearLift(c.up);
    system.SetRearLower(c.down);
    for (float expected : c.after) {
        runtime.Step(c.frame);
        EXPECT_NEAR(rear.suspensionDistance, expected, 1e-6f);
    }
}

// The limit is compared before a step and the result is not clamped: 0.499 is below 0.5, so it
// rises to 0.504 and stays there. With both commands held, 0.4975 rises to 0.5025, which is no
// longer below 0.5, so the fall acts and returns it to 0.4975. Starting that case at 0.4925 keeps
// its values at least 0.0025 away from the limit, where rounding cannot change which command acts.
INSTANTIATE_TEST_SUITE_P(
    Steps, PneumaticAxleStepTest,
    ::testing::Values(
        // The step that crosses the limit overshoots it by less than a step, and then stops.
        AxleStep{"RiseOvershootsTheMaximumOnce", 0.499f, true, false, 0.05f, {0.504f, 0.504f, 0.504f}},
        AxleStep{"FallOvershootsTheMinimumOnce", 0.101f, false, true, 0.05f, {0.096f, 0.096f}},
        AxleStep{"LowerAtTheMinimumDoesNothing", 0.1f, false, true, 0.05f, {0.1f, 0.1f}},
        // A rise needs the value below the maximum and a fall above the minimum, not at it.
        AxleStep{"RaiseAtTheMaximumDoesNothing", 0.5f, true, false, 0.05f, {0.5f, 0.5f}},
        AxleStep{"RaiseBeyondTheMaximumDoesNothing", 0.6f, true, false, 0.05f, {0.6f, 0.6f}},
        AxleStep{"LowerFromBeyondTheMaximumComesBack", 0.6f, false, true, 0.5f, {0.55f, 0.5f}},
        AxleStep{"PausedNothingMoves", 0.3f, true, false, 0.0f, {0.3f, 0.3f}},
        // Both held: raising wins below the maximum, lowering at or above it.
        AxleStep{"BothHeldDitherAroundTheMaximum", 0.4925f, true, true, 0.05f, {0.4975f, 0.5025f, 0.4975f, 0.5025f}},
        AxleStep{"BothHeldAtTheMaximumLowerActs", 0.5f, true, true, 0.05f, {0.495f, 0.5f, 0.495f}}),
    [](const ::testing::TestParamInfo<AxleStep>& tested) { return tested.param.name; });

TEST_F(PneumaticSystemTest, EmptyAxleStaysPutAndTheOtherMoves) {
    PhysicsWheel& front = AddWheel(system.frontWheels, 0.3f);
    // This axle has no wheel to take a value from, so its command must pass without effect and
    // without holding up the front axle.
    system.SetRearLift(true);
    system.SetFrontLift(true);
    runtime.StepFrames(5, kFrame);
    EXPECT_NEAR(front.suspensionDistance, 0.31f, 1e-5f);
}

TEST_F(PneumaticSystemTest, FullRiseTakesFourSeconds) {
    PhysicsWheel& front = AddWheel(system.frontWheels, 0.1f);
    system.SetFrontLift(true);
    // A rise of 0.4 at 0.1 per second takes 4 s, or 200 frames; 199 of them end near 0.498.
    runtime.StepFrames(199, kFrame);
    EXPECT_LT(front.suspensionDistance, 0.5f);
    // Goes to 201 frames, not 200, since rounding may leave the 200th just short of 0.5. The upper
    // bound below allows one step of overshoot.
    runtime.StepFrames(2, kFrame);
    EXPECT_GE(front.suspensionDistance, 0.5f);
    EXPECT_LT(front.suspensionDistance, 0.5f + 0.1f * kFrame);
}

// The pump follows the commands, not the frames: a table of command sequences, whether the pump
// plays after each, and how many times it was started from the beginning.
struct PumpCase {
    std::string name;
    // Member pointers let one table name any of the four setters, each paired with the state to
    // pass.
    std::vector<std::pair<void (PneumaticSystem::*)(bool), bool>> commands;
    // Runs parallel to commands and is indexed with the same i, so it must be at least as long.
    std::vector<bool> playing;
    // Compared with playCount(), which tells a sound that ran on from one that was stopped and
    // started again between two checks.
    int starts;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const PumpCase& c, std::ostream* out) { *out << c.name; }

class PneumaticPumpTest : public PneumaticSystemTest, public ::testing::WithParamInterface<PumpCase> {};

TEST_P(PneumaticPumpTest, PlaysWhileAnyCommandIsHeld) {
    const PumpCase& c = GetParam();
    // The front axle rests at its minimum, so a lower command has nothing to move and the pump is
    // seen to depend on the command alone.
    AddWheel(system.frontWheels, 0.1f);
    // Creates the sound source; a command given earlier would set its flag without starting the
    // pump.
    runtime.Step(kFrame);
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
        const auto& [command, state] = c.commands[i];
        PneumaticSystem& target = system;
        (target.*command)(state);
        EXPECT_EQ(PumpPlaying(), c.playing[i]) << "after command " << i;
        runtime.Step(kFrame);
    }
    EXPECT_EQ(system.audioSource()->playCount(), c.starts);
}

// A command that finds the pump running leaves it alone, so overlapping presses count as one
// start, and a release stops it once no flag is left on. In the hand-over the rear command comes
// before the front release, which bridges the two; PressAgainAfterAReleaseStartsOver has a gap and
// counts two.
INSTANTIATE_TEST_SUITE_P(
    Commands, PneumaticPumpTest,
    ::testing::Values(
        PumpCase{"PressAndRelease",
                 {{&PneumaticSystem::SetFrontLift, true}, {&PneumaticSystem::SetFrontLift, false}},
                 {true, false},
                 1},
        PumpCase{"HandOverBetweenButtonsNeverRestarts",
                 {{&PneumaticSystem::SetFrontLift, true},
                  {&PneumaticSystem::SetRearLift, true},
                  {&PneumaticSystem::SetFrontLift, false},
                  {&PneumaticSystem::SetRearLift, false}},
                 {true, true, true, false},
                 1},
        // The lower command at the minimum moves nothing but the pump still runs.
        PumpCase{"LowerAtTheMinimumStillPumps",
                 {{&PneumaticSystem::SetFrontLower, true}, {&PneumaticSystem::SetFrontLower, false}},
                 {true, false},
                 1},
        PumpCase{"ReleaseOfANeverHeldCommandKeepsSilence", {{&PneumaticSystem::SetRearLower, false}}, {false}, 0},
        PumpCase{"PressAgainAfterAReleaseStartsOver",
                 {{&PneumaticSystem::SetRearLift, true},
                  {&PneumaticSystem::SetRearLift, false},
                  {&PneumaticSystem::SetRearLower, true}},
                 {true, false, true},
                 2},
        PumpCase{"AllFourHeldStopOnlyAtTheLastRelease",
                 {{&PneumaticSystem::SetFrontLift, true},
                  {&PneumaticSystem::SetFrontLower, true},
                  {&PneumaticSystem::SetRearLift, true},
                  {&PneumaticSystem::SetRearLower, true},
                  {&PneumaticSystem::SetFrontLift, false},
                  {&PneumaticSystem::SetFrontLower, false},
                  {&PneumaticSystem::SetRearLift, false},
                  {&PneumaticSystem::SetRearLower, false}},
                 {true, true, true, true, true, true, true, false},
                 1}),
    [](const ::testing::TestParamInfo<PumpCase>& tested) { return tested.param.name; });

TEST_F(PneumaticSystemTest, AClipThatEndsDuringAHoldStaysSilentUntilTheNextCommand) {
    // Replaced before the first frame, in which the source is given its clip.
    system.pneumaticSound = Clip("ShortPump", 0.5f);
    runtime.Step(kFrame);

    system.SetFrontLift(true);
    // Thirty frames are 0.6 s, longer than the 0.5 s clip, with the front command still held.
    runtime.StepFrames(30, kFrame);
    EXPECT_FALSE(PumpPlaying());
    // A new command finds the source silent and starts it, even though another flag was already
    // on.
    system.SetRearLift(true);
    EXPECT_TRUE(PumpPlaying());
}

TEST_F(PneumaticSystemTest, ACommandBeforeTheStartOnlySetsItsFlag) {
    PhysicsWheel& front = AddWheel(system.frontWheels, 0.3f);
    system.SetFrontLift(true);
    EXPECT_TRUE(system.frontUp());
    runtime.Step(kFrame);
    // The source exists now, but nothing started it.
    EXPECT_FALSE(PumpPlaying());
    // The early flag counts from the first frame on: 0.3 + 0.002.
    EXPECT_NEAR(front.suspensionDistance, 0.302f, 1e-6f);
}

} // namespace
