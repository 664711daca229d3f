/*
 * Checks how a looping whine follows a car's throttle and engine speed. The component finds the
 * sound source and the controller on its own object, starts the loop, and then adjusts it in each
 * frame step. With the throttle pressed, pitch and volume are set from the engine speed; with it
 * released, only the volume decays. The tests write the inputs on a parked controller, step frames
 * and read the source.
 */
#include "vehicle/effects/SuperchargerSound.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/ParkedController.h"
#include "tests/support/SoundClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr float kFrame = 0.1f;

// The whine on the car's own object, its source beside it.
class SuperchargerSoundTest : public ::testing::Test {
protected:
    SuperchargerSoundTest() {
        whine.clip = Clip("SuperchargerWhine", 2.0f);
        // Switched on deliberately, so that a test can see the component turn it off.
        whine.playOnStart = true;
        car.maxEngineRPM = 7000.0f;
    }

    void Frame(int count = 1) { runtime.StepFrames(count, kFrame); }

    Runtime runtime;
    // The component is attached last, when the controller and the source it looks for are already
    // there.
    SceneObject& carObject = CreateSceneObject("Car");
    VehicleController& car = AttachParkedController(carObject);
    SoundSource& whine = carObject.AttachComponent<SoundSource>();
    SuperchargerSound& supercharger = carObject.AttachComponent<SuperchargerSound>();
};

TEST_F(SuperchargerSoundTest, TheLoopStartsBeforeTheFirstFrameWhateverTheThrottle) {
    Frame();
    EXPECT_EQ(supercharger.superchargerAudio, &whine);
    EXPECT_EQ(supercharger.followedCar(), &car);
    EXPECT_TRUE(whine.loop);
    EXPECT_FALSE(whine.playOnStart);
    EXPECT_TRUE(whine.isPlaying());
    // A count of 1 rules out a second start by the source itself.
    EXPECT_EQ(whine.playCount(), 1);
}

struct RatioCase {
    std::string name;
    float engineRPM;
    float pitch;
    float volume;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const RatioCase& c, std::ostream* out) { *out << c.name; }

class SuperchargerRatioTest : public SuperchargerSoundTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(SuperchargerRatioTest, WithTheThrottlePressedPitchAndVolumeFollowTheEngineSpeed) {
    const RatioCase& c = GetParam();
    // The throttle must be pressed, or the volume would decay instead of following the speed.
    car.throttleInput = 0.5f;
    car.engineRPM = c.engineRPM;
    Frame();
    EXPECT_FLOAT_EQ(whine.pitch, c.pitch);
    EXPECT_FLOAT_EQ(whine.volume, c.volume); // above 1 passed on as computed
    EXPECT_TRUE(whine.isPlaying());
}

// The speed is divided by the 7000 limit and held within 0 to 1. At 3500 the ratio is 0.5, so
// pitch is 0.8 + 0.5 * 2.2 = 1.9 and volume is 0.2 + 0.5 * 1.0 = 0.7.
INSTANTIATE_TEST_SUITE_P(Ratios, SuperchargerRatioTest,
                         ::testing::Values(RatioCase{"EngineStopped", 0.0f, 0.8f, 0.2f},
                                           RatioCase{"Half", 3500.0f, 1.9f, 0.7f},
                                           RatioCase{"Full", 7000.0f, 3.0f, 1.2f},
                                           RatioCase{"PastTheLimitCountsAsFull", 9000.0f, 3.0f, 1.2f},
                                           RatioCase{"NegativeCountsAsZero", -500.0f, 0.8f, 0.2f}),
                         [](const ::testing::TestParamInfo<RatioCase>& tested) { return tested.param.name; });

TEST_F(SuperchargerSoundTest, ReleasedThrottleDecaysTheVolumeWhileTheLoopPlaysOn) {
    car.throttleInput = 1.0f;
    car.engineRPM = 7000.0f;
    Frame();
    // Full speed left the volume at 1.2; starting from 1 makes the decay easy to follow. Each 0.1
    // s frame keeps 0.6 of it: 1, 0.6, 0.36.
    whine.volume = 1.0f;
    car.throttleInput = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(whine.volume, 0.6f);
    Frame();
    EXPECT_FLOAT_EQ(whine.volume, 0.36f);
    Frame(100);
    // The decay multiplies, so even after 100 more frames the volume is tiny but not zero.
    EXPECT_GT(whine.volume, 0.0f);
    EXPECT_TRUE(whine.isPlaying());
    EXPECT_FLOAT_EQ(whine.pitch, 3.0f); // the pitch stays as it was
}

TEST_F(SuperchargerSoundTest, AnInactiveCarStopsTheLoopUntilItsThrottleIsPressedAgain) {
    SceneObject& otherObject = CreateSceneObject("OtherCar");
    VehicleController& other = AttachParkedController(otherObject);
    Frame();
    supercharger.SwitchCar(&other);
    EXPECT_EQ(whine.playCount(), 2); // restarted from its beginning

    otherObject.SetActive(false);
    Frame();
    EXPECT_FALSE(whine.isPlaying());
    // Becoming active again does not restart the loop; that takes the throttle press below.
    otherObject.SetActive(true);
    Frame();
    EXPECT_FALSE(whine.isPlaying());
    other.throttleInput = 1.0f;
    Frame();
    EXPECT_TRUE(whine.isPlaying());
}

TEST_F(SuperchargerSoundTest, WithoutACarOnItsObjectTheFrameStepDoesNothing) {
    SceneObject& loose = CreateSceneObject("Loose");
    SoundSource& source = loose.AttachComponent<SoundSource>();
    source.clip = Clip("SuperchargerWhine", 2.0f);
    source.volume = 1.0f;
    loose.AttachComponent<SuperchargerSound>();
    Frame(3);
    EXPECT_TRUE(source.isPlaying()); // the loop still starts
    // A car with its throttle released would have brought this down to 0.216 in three frames.
    EXPECT_EQ(source.volume, 1.0f);
}

} // namespace
