/*
 * Exercises the watchdog that probes the connection repeatedly and shows or hides a popup by the
 * result. Each test builds a world with a chosen server path, attaches the watchdog and steps the
 * runtime; the first step sends the first probe. Later probes follow the game clock at the check
 * interval, independently of whether earlier ones have finished. Requests that are already sent go
 * on even while the clock stands still, so the tests wait for them with StepUntil and move the
 * schedule with StepSeconds.
 */
#include "shell/connectivity/InternetChecker.h"

#include "tests/shell/connectivity/ProbeWorld.h"
#include "tests/support/WebFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sets the fields before the caller's first step, because the first probe goes out in that step.
// Without a popup the reference stays unset, though the world's popup object still exists.
InternetChecker& AddWatchdog(ProbeWorld& world, bool withPopup = true, float checkInterval = 5.0f) {
    InternetChecker& watchdog = CreateSceneObject("Watchdog").AttachComponent<InternetChecker>();
    if (withPopup) {
        watchdog.noInternetPopup = world.popup;
    }
    watchdog.checkInterval = checkInterval;
    return watchdog;
}

TEST(InternetCheckerTest, TheFirstProbeIsSentInTheFirstFrame) {
    ProbeWorld world("/hang", "/ok");
    AddWatchdog(world);
    world.runtime.Step(kFrame);
    EXPECT_EQ(world.Web().RunningCount(), 1u);
    // The request counts as running at once, but it reaches the server only some steps later,
    // hence the wait.
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.server.RequestCount("/hang") == 1; }));
}

TEST(InternetCheckerTest, EachFailureShowsThePopupAndASuccessHidesIt) {
    struct Case {
        const char* path;
        bool shown;
    };
    const Case cases[] = {{"refused", true}, {"/status/404", true}, {"/status/500", true}, {"/ok", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProbeWorld world(c.path, "/ok");
        // Starts the popup in the opposite state, so that each case passes only if the probe
        // changed it. For "/ok" it starts visible and must end hidden.
        world.popup->SetActive(!c.shown);
        AddWatchdog(world);
        world.runtime.Step(kFrame);
        ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.Web().RunningCount() == 0; }));
        EXPECT_EQ(world.popup->activeSelf(), c.shown);
    }
}

TEST(InternetCheckerTest, TheNextSuccessfulProbeHidesThePopupWithoutAnyAction) {
    ProbeWorld world("/once/500/watchdog", "/ok");
    AddWatchdog(world);
    world.runtime.Step(kFrame);
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.popup->activeSelf(); }));

    // The schedule began with the first probe, so the frames spent waiting for the failure belong
    // to the same five seconds. Stepping 4.5 seconds leaves a small margin before the second probe
    // is due.
    StepSeconds(world.runtime, 4.5f);
    EXPECT_TRUE(world.popup->activeSelf()) << "no probe before the interval has passed";
    EXPECT_EQ(world.server.RequestCount("/once/500/watchdog"), 1);
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return !world.popup->activeSelf(); }));
    EXPECT_EQ(world.server.RequestCount("/once/500/watchdog"), 2);
}

TEST(InternetCheckerTest, AProbeStillPendingDoesNotHoldUpTheNextAndTheLastToCompleteWins) {
    // The first probe is never answered; the second, five seconds later, succeeds.
    ProbeWorld world("/hangonce/watchdog", "/ok");
    // Shown by hand, since the unanswered first probe reports nothing; only the success of the
    // second can hide it.
    world.popup->SetActive(true);
    AddWatchdog(world);
    world.runtime.Step(kFrame);
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.server.HangingCount() == 1; }));
    StepSeconds(world.runtime, 5.0f);
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return !world.popup->activeSelf(); }));
    EXPECT_EQ(world.server.RequestCount("/hangonce/watchdog"), 2);
    // One request is left after the second has finished, so a new probe neither waits for an older
    // one nor cancels it.
    EXPECT_EQ(world.Web().RunningCount(), 1u) << "the first probe is still waiting";
}

TEST(InternetCheckerTest, TimeScaleZeroStopsNewProbesWhileASentOneStillCompletes) {
    ProbeWorld world("/trickle/3/100", "/ok");
    world.popup->SetActive(true);
    AddWatchdog(world);
    world.runtime.Step(kFrame);
    world.runtime.Clock().timeScale = 0.0f;
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return !world.popup->activeSelf(); }));
    // Twelve seconds of frames would cover two more intervals of five seconds (at 5 and 10), yet
    // the request count must stay at 1 because the game clock is stopped.
    StepSeconds(world.runtime, 12.0f, 0.1f);
    EXPECT_EQ(world.server.RequestCount("/trickle/3/100"), 1);
    EXPECT_EQ(world.Web().RunningCount(), 0u);

    world.runtime.Clock().timeScale = 1.0f;
    // Slightly more than one interval, so one new probe falls due once time runs again.
    StepSeconds(world.runtime, 5.5f, 0.1f);
    EXPECT_EQ(world.Web().RunningCount(), 1u) << "the schedule goes on with the clock";
}

TEST(InternetCheckerTest, AgainstAServerThatNeverAnswersStalledProbesAreGivenUpNotPiledUp) {
    ProbeWorld world("/hang", "/ok");
    // A stalled request is given up after 1 second while a new probe is due every 0.2 seconds, so
    // several are waiting at the same time.
    world.Web().stallSeconds = 1;
    AddWatchdog(world, /*withPopup=*/true, /*checkInterval=*/0.2f);
    world.runtime.Step(kFrame);
    // The first probe to be given up shows the popup, while later ones are still waiting.
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.popup->activeSelf(); }));
    // Kept before the clock is stopped, so a failure below can report how many requests were
    // waiting. It must be above zero, or the final wait would prove nothing.
    const std::size_t waiting = world.Web().RunningCount();
    EXPECT_GT(waiting, 0u);
    // With the schedule held, every one still waiting is given up too: none is held for ever.
    world.runtime.Clock().timeScale = 0.0f;
    EXPECT_TRUE(StepUntil(world.runtime, [&] { return world.Web().RunningCount() == 0; })) << waiting;
    EXPECT_TRUE(world.popup->activeSelf());
}

TEST(InternetCheckerTest, WithoutAPopupTheResultIsDropped) {
    ProbeWorld world("/status/500", "/ok");
    AddWatchdog(world, /*withPopup=*/false);
    world.runtime.Step(kFrame);
    // First makes sure the probe reached the server, then that it finished; otherwise a hidden
    // popup could simply mean that nothing was sent.
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.server.RequestCount("/status/500") == 1; }));
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.Web().RunningCount() == 0; }));
    EXPECT_FALSE(world.popup->activeSelf());
}

TEST(InternetCheckerTest, DestroyedWhileItsProbeIsPendingItNeverResumesAndReleasesTheRequest) {
    ProbeWorld world("/hang", "/ok");
    InternetChecker& watchdog = AddWatchdog(world);
    world.runtime.Step(kFrame);
    ASSERT_TRUE(StepUntil(world.runtime, [&] { return world.server.HangingCount() == 1; }));
    // Destroying the watchdog has to end its repeating schedule as well as the pending request, so
    // both running counts are zero one step later.
    DestroyObject(watchdog.Object());
    world.runtime.Step(kFrame);
    EXPECT_EQ(world.Web().RunningCount(), 0u);
    EXPECT_EQ(world.runtime.Routines().RunningCount(), 0u);
    EXPECT_FALSE(world.popup->activeSelf());
}

} // namespace
