/*
 * Checks the on-demand connection test against a loopback server whose paths answer, fail, hang or
 * trickle. Each scene points the check at one path through the game data, starts a request and
 * steps the runtime until no web request is running. The outcome is then read from three places:
 * whether the popup is active, the text of its label, and the captured log. A failure shows the
 * popup with a warning, while a success only logs a line and leaves the popup as it is.
 */
#include "shell/connectivity/InternetCheckPopup.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/ui/TextLabel.h"
#include "tests/shell/connectivity/ProbeWorld.h"
#include "tests/support/WebFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr const char* kConnected = "Интернет подключен";
constexpr const char* kWarning = "Нет интернет-соединения!";

// The on-demand check in its scene: the popup with its message label, the check's address set by
// the game's data (the world's popup path) unless a test sets `testUrl`.
struct CheckScene {
    // The first path is the watchdog's address; no watchdog is attached here, so only `popupPath`
    // is requested. The references are set before the first step, so the component starts with
    // them in place.
    explicit CheckScene(const std::string& popupPath) : world("/ok", popupPath) {
        label = &CreateSceneObject("Message", &world.popup->Node()).AttachComponent<TextLabel>();
        label->text = "old text";
        check = &CreateSceneObject("Check").AttachComponent<InternetCheckPopup>();
        check->noInternetPopup = world.popup;
        check->messageText = label;
        world.runtime.Step(1.0f / 60.0f);
    }

    // Runs one check to its end.
    bool CheckOnce() {
        check->CheckInternetConnection();
        // Returns false if the request is still running when StepUntil gives up. The callers look
        // at the popup and log straight afterwards, so they rely on the report being made by the
        // time the count reaches zero.
        return StepUntil(world.runtime, [&] { return world.Web().RunningCount() == 0; });
    }

    // Declared before the log capture, so lines written while the world loads its data and scene
    // are not captured.
    ProbeWorld world;
    TextLabel* label = nullptr;
    InternetCheckPopup* check = nullptr;
    LogCapture log;
};

TEST(InternetCheckPopupTest, TheTimeOutIsHandedOnInWholeSecondsTruncatedTowardZero) {
    struct Case {
        float seconds;
        int whole;
    };
    // The fraction is dropped, so 2.9 gives 2 and 0.5 gives 0. Negative input is raised to 0 (-1.5
    // does not give -1), NaN also gives 0, and 1e12 is held at the upper limit of 86400.
    const Case cases[] = {{2.0f, 2},  {2.9f, 2},  {0.5f, 0},  {0.0f, 0}, {1.0f, 1},
                          {-1.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1e12f, 86400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(InternetCheckPopup::WholeSeconds(c.seconds), c.whole);
    }
}

TEST(InternetCheckPopupTest, AFailureShowsThePopupWithItsWarningAndLogsNothing) {
    // A refused connection and an HTTP error status count as the same failure, although the server
    // does answer in the last two cases.
    for (const char* path : {"refused", "/status/404", "/status/500"}) {
        SCOPED_TRACE(path);
        CheckScene scene(path);
        ASSERT_TRUE(scene.CheckOnce());
        EXPECT_TRUE(scene.world.popup->activeSelf());
        EXPECT_EQ(scene.label->text, kWarning);
        EXPECT_FALSE(scene.log.Contains(kConnected));
    }
}

TEST(InternetCheckPopupTest, ItsTwoSecondTimeOutFiresOnAServerThatNeverAnswers) {
    // The time-out is left at its default here; without one the request would stay pending and
    // CheckOnce would not succeed.
    CheckScene scene("/hang");
    ASSERT_TRUE(scene.CheckOnce());
    EXPECT_TRUE(scene.world.popup->activeSelf());
    EXPECT_EQ(scene.label->text, kWarning);
}

TEST(InternetCheckPopupTest, ATimeOutBelowOneSecondMeansNone) {
    CheckScene scene("/hang");
    // In whole seconds 0.5 becomes 0, and 0 stands for no time-out rather than an immediate one.
    scene.check->timeout = 0.5f;
    scene.check->CheckInternetConnection();
    // Longer than a one-second time-out would have allowed: the request is still waiting.
    EXPECT_FALSE(StepUntil(
        scene.world.runtime, [&] { return scene.world.Web().RunningCount() == 0; }, std::chrono::milliseconds(1300)));
    EXPECT_FALSE(scene.world.popup->activeSelf());
}

TEST(InternetCheckPopupTest, ATricklingAnswerWithinTheTimeOutIsASuccess) {
    CheckScene scene("/trickle/3/200");
    ASSERT_TRUE(scene.CheckOnce());
    EXPECT_TRUE(scene.log.Contains(LogLevel::Info, kConnected));
    // The popup starts hidden, so this shows that the slow answer was not taken for a failure.
    EXPECT_FALSE(scene.world.popup->activeSelf());
}

TEST(InternetCheckPopupTest, TwoCallsSendTwoRequestsAndBothReport) {
    // The first request fails and the second succeeds, so each one's report can be told apart.
    CheckScene scene("/once/500/check");
    scene.check->CheckInternetConnection();
    scene.check->CheckInternetConnection();
    ASSERT_TRUE(StepUntil(scene.world.runtime, [&] { return scene.world.Web().RunningCount() == 0; }));
    EXPECT_EQ(scene.world.server.RequestCount("/once/500/check"), 2);
    // The popup and warning come from the failed request, the log line from the successful one.
    // The order in which they finish does not matter, because a success does not hide the popup.
    EXPECT_TRUE(scene.world.popup->activeSelf());
    EXPECT_EQ(scene.label->text, kWarning);
    EXPECT_TRUE(scene.log.Contains(kConnected));
}

TEST(InternetCheckPopupTest, ThePopupStaysAfterALaterSuccessUntilClosed) {
    CheckScene scene("/once/404/check");
    ASSERT_TRUE(scene.CheckOnce());
    ASSERT_TRUE(scene.world.popup->activeSelf());
    // The server path fails only the first time, so this second check succeeds; the popup must
    // still wait for ClosePopup.
    ASSERT_TRUE(scene.CheckOnce());
    EXPECT_TRUE(scene.log.Contains(kConnected));
    EXPECT_TRUE(scene.world.popup->activeSelf());
    scene.check->ClosePopup();
    EXPECT_FALSE(scene.world.popup->activeSelf());
}

TEST(InternetCheckPopupTest, MissingReferences) {
    {
        SCOPED_TRACE("no popup: a failure is dropped, a success still logs");
        CheckScene scene("/once/500/check");
        scene.check->noInternetPopup = nullptr;
        ASSERT_TRUE(scene.CheckOnce());
        // The label is still linked, yet it keeps its text: without a popup the warning is not
        // written either.
        EXPECT_EQ(scene.label->text, "old text");
        EXPECT_TRUE(scene.log.Entries().empty());
        ASSERT_TRUE(scene.CheckOnce());
        EXPECT_TRUE(scene.log.Contains(kConnected));
        scene.check->ClosePopup(); // nothing to close
    }
    {
        SCOPED_TRACE("no label: the popup shows with the text it has");
        CheckScene scene("/status/500");
        scene.check->messageText = nullptr;
        ASSERT_TRUE(scene.CheckOnce());
        EXPECT_TRUE(scene.world.popup->activeSelf());
        EXPECT_EQ(scene.label->text, "old text");
    }
}

TEST(InternetCheckPopupTest, TheScenesOwnAddressWinsOverTheGamesDefault) {
    CheckScene scene("/status/500");
    scene.check->testUrl = scene.world.server.Url("/ok");
    ASSERT_TRUE(scene.CheckOnce());
    EXPECT_TRUE(scene.log.Contains(kConnected));
    // A count of zero shows that the address in the game data was not contacted at all, not even
    // as a first try.
    EXPECT_EQ(scene.world.server.RequestCount("/status/500"), 0);
}

TEST(InternetCheckPopupTest, DestroyedWhileItsProbeIsPendingItNeverResumes) {
    CheckScene scene("/hang");
    scene.check->CheckInternetConnection();
    // Waits until the server holds the request, so the object is destroyed in the middle of a
    // probe and not before it was sent.
    ASSERT_TRUE(StepUntil(scene.world.runtime, [&] { return scene.world.server.HangingCount() == 1; }));
    DestroyObject(scene.check->Object());
    scene.world.runtime.Step(1.0f / 60.0f);
    // After one step both the web request and the waiting routine must be gone; a routine left
    // behind could resume on a destroyed component.
    EXPECT_EQ(scene.world.Web().RunningCount(), 0u);
    EXPECT_EQ(scene.world.runtime.Routines().RunningCount(), 0u);
    EXPECT_FALSE(scene.world.popup->activeSelf());
}

} // namespace
