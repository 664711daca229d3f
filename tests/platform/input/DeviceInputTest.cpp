/*
 * Feeds keys, mouse, touches and tilt into DeviceInput and checks the snapshot that a
 * Runtime::Step makes of them. Feeding calls collect changes between frames, and the readers see
 * them only after the next step. Key edges, mouse movement and scroll last for one frame, while
 * held keys, the pointer position and the tilt stay until something new is fed. A finger shows one
 * touch phase per frame, so a quick tap is spread over several frames.
 */
#include "platform/input/DeviceInput.h"

#include "platform/input/KeyId.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DeviceInputTest : public ::testing::Test {
protected:
    // One frame: whatever was fed before it becomes the snapshot.
    void Frame() { runtime.Step(kFrame); }

    Runtime runtime;
    // Taken from the runtime, which must therefore stay declared before it.
    DeviceInput& input = runtime.Service<DeviceInput>();
};

// The key edges of a frame, written as "pressed released held" flags for compact comparisons.
std::string Edges(const DeviceInput& input, KeyId key) {
    std::string edges;
    edges += input.KeyPressed(key) ? 'P' : '-';
    edges += input.KeyReleased(key) ? 'R' : '-';
    edges += input.KeyHeld(key) ? 'H' : '-';
    return edges;
}

// Lists the touches in snapshot order as "finger:phase", for example "7:Stationary 2:Began", and
// gives an empty string when there are none.
std::string Phases(const DeviceInput& input) {
    // Indexed by the numeric value of the phase, so the names must stay in the order of the
    // TouchPhase enumerators.
    static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
    std::string text;
    for (const TouchPoint& touch : input.touches()) {
        text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" +
                kNames[static_cast<int>(touch.phase)];
    }
    return text;
}

TEST(DeviceInputKeyTest, KeyEdgesLastOneFrameAndHeldFollowsTheLastState) {
    struct Case {
        const char* name;
        // The outer list has one entry per frame, the inner one the key feeds before that frame in
        // order. An empty inner list is a frame without input.
        std::vector<std::vector<bool>> feedsPerFrame; // true: press, false: release
        std::vector<std::string> edgesPerFrame;
    };
    // Edges come from changes of state and not from the number of calls. Releasing and pressing a
    // held key before one frame gives both edges and leaves it held, "PRH", while pressing a held
    // key again gives "--H".
    const std::vector<Case> cases = {
        {"press, hold, release", {{true}, {}, {false}, {}}, {"P-H", "--H", "-R-", "---"}},
        {"press and release before one frame", {{true, false}, {}}, {"PR-", "---"}},
        {"release and press again before one frame", {{true}, {false, true}, {}}, {"P-H", "PRH", "--H"}},
        {"a second press of a held key is no new edge", {{true}, {true}, {}}, {"P-H", "--H", "--H"}},
        {"releasing a key that is up does nothing", {{false}, {}}, {"---", "---"}},
    };
    for (const Case& c : cases) {
        // Some cases end with the key still down, so every case gets its own runtime.
        Runtime fresh;
        DeviceInput& keys = fresh.Service<DeviceInput>();
        std::vector<std::string> seen;
        for (const auto& feeds : c.feedsPerFrame) {
            for (bool down : feeds) {
                down ? keys.PressKey(KeyId::W) : keys.ReleaseKey(KeyId::W);
            }
            fresh.Step(kFrame);
            seen.push_back(Edges(keys, KeyId::W));
        }
        EXPECT_EQ(seen, c.edgesPerFrame) << c.name;
    }
}

TEST_F(DeviceInputTest, NothingFedIsVisibleBeforeTheNextFrame) {
    input.PressKey(KeyId::Space);
    input.SetTouch(0, Vec2(10.0f, 20.0f));
    EXPECT_FALSE(input.KeyPressed(KeyId::Space));
    EXPECT_EQ(input.touchCount(), 0);
    Frame();
    EXPECT_TRUE(input.KeyPressed(KeyId::Space));
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(DeviceInputTest, MouseButtonsAreTheMouseKeys) {
    // No mouse is reported until something is fed for it; the button press alone is enough to make
    // it present.
    EXPECT_FALSE(input.mousePresent());
    input.SetMouseButton(1, true);
    input.SetMouseButton(3, true); // no such button
    Frame();
    EXPECT_TRUE(input.mousePresent());
    EXPECT_TRUE(input.MouseButtonPressed(1));
    EXPECT_TRUE(input.KeyHeld(KeyId::Mouse1));
    EXPECT_FALSE(input.MouseButtonHeld(3));
    input.SetMouseButton(1, false);
    Frame();
    EXPECT_TRUE(input.MouseButtonReleased(1));
    EXPECT_FALSE(input.MouseButtonHeld(1));
}

TEST_F(DeviceInputTest, TouchPhasesThroughAFingersLife) {
    input.SetTouch(3, Vec2(100.0f, 100.0f));
    Frame();
    EXPECT_EQ(Phases(input), "3:Began");
    // A new finger has no earlier position to measure from, so its first movement is zero.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f));

    input.SetTouch(3, Vec2(110.0f, 95.0f));
    Frame();
    EXPECT_EQ(Phases(input), "3:Moved");
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10.0f, -5.0f));

    Frame();
    EXPECT_EQ(Phases(input), "3:Stationary");
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f));

    input.SetTouch(3, Vec2(110.0f, 95.0f)); // reported again at the same place
    Frame();
    EXPECT_EQ(Phases(input), "3:Stationary");

    input.SetTouch(3, Vec2(120.0f, 95.0f));
    input.EndTouch(3); // lifted where it last moved to
    Frame();
    // Move and lift fall into the same frame. The phase is Ended, yet the last movement is not
    // lost: 120 - 110 = 10.
    EXPECT_EQ(Phases(input), "3:Ended");
    EXPECT_EQ(input.GetTouch(0).position, Vec2(120.0f, 95.0f));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10.0f, 0.0f));

    // An ended touch stays in the snapshot for one frame and is then dropped.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(DeviceInputTest, ATapWithinOneFrameIsBeganThenEnded) {
    input.SetTouch(0, Vec2(5.0f, 5.0f));
    input.EndTouch(0);
    Frame();
    // The end is held back by a frame, so that code looking at touches once per frame sees both
    // phases.
    EXPECT_EQ(Phases(input), "0:Began");
    Frame();
    EXPECT_EQ(Phases(input), "0:Ended");
    Frame();
    EXPECT_EQ(Phases(input), "");
}

TEST_F(DeviceInputTest, AFingerDownAgainAfterItsEndBeginsAnew) {
    // Down, up and down again before one frame: every phase is seen, one per frame.
    input.SetTouch(0, Vec2(1.0f, 1.0f));
    input.EndTouch(0);
    input.SetTouch(0, Vec2(50.0f, 50.0f));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(Phases(input));
    }
    // The second touch waits until the first has shown its end. Its Began comes in the third
    // frame, and the fourth, with nothing new fed, is Stationary.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:Began", "0:Ended", "0:Began", "0:Stationary"}));
    EXPECT_EQ(input.GetTouch(0).position, Vec2(50.0f, 50.0f));
}

TEST_F(DeviceInputTest, FingersKeepTheOrderTheyCameDownInAndEndOnTheirOwn) {
    input.SetTouch(7, Vec2(1.0f, 0.0f));
    Frame();
    input.SetTouch(2, Vec2(2.0f, 0.0f));
    input.CancelTouch(9); // unknown finger: nothing happens
    Frame();
    // The order is that of arrival, not of finger numbers: 7 came down a frame before 2.
    EXPECT_EQ(Phases(input), "7:Stationary 2:Began");
    input.CancelTouch(7);
    Frame();
    EXPECT_EQ(Phases(input), "7:Cancelled 2:Stationary");
    Frame();
    EXPECT_EQ(Phases(input), "2:Stationary");
    // The index is a place in the current list, not a finger number. With finger 7 gone, finger 2
    // has moved up to place 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    // An index outside the list, too high or negative, gives a placeholder with finger -1 and
    // phase Cancelled instead of failing.
    EXPECT_EQ(input.GetTouch(5).fingerId, -1);
    EXPECT_EQ(input.GetTouch(-1).phase, TouchPhase::Cancelled);
}

TEST_F(DeviceInputTest, TiltReadsZeroWithoutASensor) {
    input.SetTilt(Vec3(0.1f, -0.9f, 0.2f));
    Frame();
    EXPECT_FALSE(input.hasTiltSensor());
    EXPECT_EQ(input.tilt(), Vec3(0.0f));
    // The tilt is not fed again, so the values read after the next frame are those given earlier:
    // the reading was kept and only hidden while no sensor was present.
    input.SetTiltSensorPresent(true);
    Frame();
    EXPECT_TRUE(input.hasTiltSensor());
    EXPECT_EQ(input.tilt(), Vec3(0.1f, -0.9f, 0.2f));
    Frame(); // the sensor's last reading stays
    EXPECT_EQ(input.tilt(), Vec3(0.1f, -0.9f, 0.2f));
}

TEST_F(DeviceInputTest, MouseDeltaAndScrollAddUpWithinAFrameAndResetAfterIt) {
    input.SetPointerPosition(Vec2(400.0f, 300.0f));
    Frame();
    // The pointer appears where it was first put; that is no movement from the corner.
    EXPECT_TRUE(input.mousePresent());
    EXPECT_EQ(input.pointerPosition(), Vec2(400.0f, 300.0f));
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f));

    input.SetPointerPosition(Vec2(410.0f, 300.0f));
    input.SetPointerPosition(Vec2(415.0f, 290.0f));
    input.AddMouseDelta(Vec2(1.0f, 1.0f)); // raw motion, the pointer stays
    input.AddScroll(1.0f);
    input.AddScroll(0.5f);
    Frame();
    EXPECT_EQ(input.pointerPosition(), Vec2(415.0f, 290.0f));
    // The pointer moved from (400, 300) to (415, 290), which is (15, -10), and the raw motion adds
    // (1, 1). The raw part changes the movement only, not the position.
    EXPECT_EQ(input.mouseDelta(), Vec2(16.0f, -9.0f));
    EXPECT_FLOAT_EQ(input.scrollDelta(), 1.5f);

    Frame();
    EXPECT_EQ(input.pointerPosition(), Vec2(415.0f, 290.0f));
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f));
    EXPECT_FLOAT_EQ(input.scrollDelta(), 0.0f);
}

TEST_F(DeviceInputTest, APointerPlacedAfterAButtonPressDoesNotJumpFromTheCorner) {
    // The button makes the mouse present before it has a position, so the first placement must
    // still not count as movement.
    input.SetMouseButton(0, true);
    Frame();
    input.SetPointerPosition(Vec2(300.0f, 200.0f));
    Frame();
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f));
}

TEST_F(DeviceInputTest, FeedersFeedTheFrameTheyRunIn) {
    std::vector<std::uint64_t> frames;
    // The feeder runs inside the step, after the frame count has gone up and before the snapshot
    // is made. The key it presses in frame 2 can therefore be read as soon as that step returns.
    input.AddFeeder([&] {
        frames.push_back(runtime.Clock().frameCount);
        if (runtime.Clock().frameCount == 2) {
            input.PressKey(KeyId::Return);
        }
    });
    Frame();
    EXPECT_FALSE(input.KeyPressed(KeyId::Return));
    Frame();
    EXPECT_TRUE(input.KeyPressed(KeyId::Return));
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(KeyIdTest, NamesRoundTripIgnoringCase) {
    for (int i = 0; i < kKeyIdCount; ++i) {
        const auto key = static_cast<KeyId>(i);
        KeyId found = KeyId::A;
        ASSERT_TRUE(KeyIdFromName(KeyName(key), found)) << KeyName(key);
        EXPECT_EQ(found, key);
    }
    KeyId key = KeyId::Z;
    EXPECT_TRUE(KeyIdFromName("uparrow", key));
    EXPECT_EQ(key, KeyId::UpArrow);
    // The whole name is needed, not just its beginning, and a failed lookup leaves the output as
    // it was, so key still holds UpArrow at the end.
    EXPECT_FALSE(KeyIdFromName("Up", key));
    EXPECT_FALSE(KeyIdFromName("", key));
    EXPECT_EQ(key, KeyId::UpArrow);
}

} // namespace
