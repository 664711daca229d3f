/*
 * Checks when routines resume and in what order, whatever they wait for. A probe component starts
 * coroutines that each wait in one way and write their name to a shared log; the tests step the
 * runtime and compare that log. Routines due in the same phase resume in the order they were
 * started, and end-of-frame waits come after them. The remaining tests cover handles of ended
 * routines, operations that report their completion, and routines stopped or started while others
 * are being resumed.
 */
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Completion is a plain flag that tells nobody when it changes, so a waiter can learn of it only
// by isDone() being asked.
struct Switch : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

// An operation that tells its waiters when it completes, as scene loads and web requests do.
struct Reporting : AsyncOperation {
    Reporting() : AsyncOperation(ReportsCompletion{}) {}
    bool done = false;
    bool isDone() const override { return done; }
    // Sets the flag before reporting, so anything that asks isDone() because of the report already
    // gets true.
    void Complete() {
        done = true;
        MarkDone();
    }
};

// Routines that each wait in a different queue and record when they resume.
class QueueProbe : public SceneComponent {
    GARAGE_COMPONENT(QueueProbe, SceneComponent);

public:
    std::vector<std::string> log;
    // The test fills in both handles before the first step; Meddler reads them when it resumes in
    // that step.
    RoutineHandle stopBefore;
    RoutineHandle stopAfter;

    // The name is taken by value, here and in the other routines, because the coroutine keeps its
    // own copy across the wait; a reference to the caller's temporary would dangle by the time it
    // resumes.
    Routine NextFrame(std::string name) {
        co_await WaitNextFrame();
        log.push_back(name);
    }
    Routine Seconds(std::string name, float seconds) {
        co_await WaitSeconds(seconds);
        log.push_back(name);
    }
    Routine Unscaled(std::string name, float seconds) {
        co_await WaitSecondsUnscaled(seconds);
        log.push_back(name);
    }
    Routine Operation(std::string name, std::shared_ptr<Switch> operation) {
        co_await operation;
        log.push_back(name);
    }
    Routine After(std::string name, RoutineHandle other) {
        co_await WaitFor(other);
        log.push_back(name);
    }
    Routine EndOfFrame(std::string name) {
        co_await WaitEndOfFrame();
        log.push_back(name);
    }
    Routine Awaits(std::string name, std::shared_ptr<const AsyncOperation> operation) {
        // Moving the pointer leaves none behind in the parameter, so a waiting routine accounts
        // for one reference, which the tests count.
        co_await WaitFor(std::move(operation));
        log.push_back(name);
    }
    Routine Completes(std::string name, std::shared_ptr<Reporting> operation) {
        // Waits a frame first, so that Complete() is called from inside the routine phase and not
        // from the test body.
        co_await WaitNextFrame();
        operation->Complete();
        log.push_back(name);
    }
    Routine Ticker(std::string name) {
        for (;;) {
            // Logs before the first wait, so a new ticker writes its name as soon as it is
            // started, even in the middle of a phase.
            log.push_back(name);
            co_await WaitNextFrame();
        }
    }
    // In its first frame stops one routine already resumed in it and one not yet, starts another,
    // then waits outside the next-frame queue once before coming back to it.
    Routine Meddler() {
        co_await WaitNextFrame();
        StopRoutine(stopBefore);
        StopRoutine(stopAfter);
        StartRoutine(Ticker("started"));
        // A wait of zero seconds still gives up the rest of the frame: "meddler" is logged one
        // frame after the stops and the start above.
        co_await WaitSeconds(0.0f);
        log.push_back("meddler");
        co_await WaitNextFrame();
        log.push_back("meddler again");
    }
};

void QueueProbe::Describe(TypeBuilder<QueueProbe>&) {}
GARAGE_REGISTER_COMPONENT(QueueProbe)

class RoutineQueueTest : public ::testing::Test {
protected:
    Runtime runtime;
    QueueProbe& probe = CreateSceneObject("probe").AttachComponent<QueueProbe>();
};

TEST_F(RoutineQueueTest, WaitsOfEveryKindDueInOnePhaseResumeInStartOrder) {
    auto operation = std::make_shared<Switch>();
    operation->done = true;
    const RoutineHandle ended = probe.StartRoutine(probe.NextFrame("ended"));
    // Stopped before it could resume, so "ended" is never logged and the routine waiting for it is
    // due at once.
    probe.StopRoutine(ended);
    // Started in the reverse of the order in which their queues are looked at.
    probe.StartRoutine(probe.After("after", ended));
    probe.StartRoutine(probe.Operation("operation", operation));
    probe.StartRoutine(probe.Unscaled("unscaled", 0.05f));
    probe.StartRoutine(probe.Seconds("seconds", 0.05f));
    probe.StartRoutine(probe.EndOfFrame("end of frame"));
    probe.StartRoutine(probe.NextFrame("next frame"));
    // One step of 0.1 passes both waits of 0.05. "end of frame" was started before "next frame"
    // but is logged last, since it belongs to a later phase.
    runtime.Step(0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"after", "operation", "unscaled", "seconds", "next frame",
                                                   "end of frame"}));
}

TEST_F(RoutineQueueTest, UnscaledWaitsRunOnWhilePausedAndScaledOnesKeepTheirTurn) {
    runtime.Clock().timeScale = 0.0f;
    probe.StartRoutine(probe.Seconds("late", 0.3f));
    probe.StartRoutine(probe.Seconds("early", 0.1f));
    probe.StartRoutine(probe.Unscaled("unscaled", 0.3f));
    // Three steps of 0.1 make 0.3 of unscaled time, enough for "unscaled", while a time scale of 0
    // adds nothing to the scaled waits.
    runtime.StepFrames(3, 0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled"}));
    runtime.Clock().timeScale = 1.0f;
    runtime.Step(0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled", "early"}));
    // Scaled time is at 0.1 after the step above, which released "early"; two more steps reach the
    // 0.3 that "late" waits for, although it was started first.
    runtime.StepFrames(2, 0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled", "early", "late"}));
}

TEST_F(RoutineQueueTest, AHandleOfAnEndedRoutineNeverReachesTheOneThatTookItsPlace) {
    const RoutineHandle first = probe.StartRoutine(probe.NextFrame("first"));
    probe.StopRoutine(first);
    const RoutineHandle second = probe.StartRoutine(probe.NextFrame("second"));
    EXPECT_NE(first, second);
    EXPECT_FALSE(runtime.Routines().IsRunning(first));
    // Stopping through the old handle a second time must do nothing, even if the new routine has
    // taken over the same place.
    probe.StopRoutine(first);
    EXPECT_TRUE(runtime.Routines().IsRunning(second));
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"second"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineQueueTest, ManyStartsAndStopsLeaveOnlyTheLiveRoutines) {
    std::vector<RoutineHandle> kept;
    for (int i = 0; i < 2000; ++i) {
        const RoutineHandle handle = probe.StartRoutine(probe.Seconds("kept", 1000.0f));
        // Keeps i = 0, 100, up to 1900, which is 20 of the 2000; the other 1980 are stopped at
        // once. With "next" the count is 21.
        if (i % 100 == 0) {
            kept.push_back(handle);
        } else {
            probe.StopRoutine(handle);
        }
    }
    probe.StartRoutine(probe.NextFrame("next"));
    EXPECT_EQ(runtime.Routines().RunningCount(), kept.size() + 1);
    // A step of 0.02 is far from the 1000 seconds of the kept routines, so "next" alone resumes.
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"next"}));
    for (RoutineHandle handle : kept) {
        EXPECT_TRUE(runtime.Routines().IsRunning(handle));
    }
    probe.StopAllRoutines();
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineQueueTest, AReportingOperationWakesItsWaitersInTheNextPhaseInStartOrder) {
    auto operation = std::make_shared<Reporting>();
    probe.StartRoutine(probe.Awaits("first", operation));
    const RoutineHandle stopped = probe.StartRoutine(probe.Awaits("stopped", operation));
    probe.StartRoutine(probe.NextFrame("next frame"));
    probe.StartRoutine(probe.Awaits("second", operation));
    runtime.StepFrames(2, 0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"next frame"}));
    // Stopped while it waits and before the operation completes, so the report must pass over it
    // and wake the two others.
    probe.StopRoutine(stopped);
    operation->Complete();
    EXPECT_EQ(probe.log.size(), 1u); // woken, not resumed: that waits for the routine phase
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"next frame", "first", "second"}));
    // Further frames add nothing to the log: one completion resumes a waiter once.
    runtime.StepFrames(2, 0.02f);
    EXPECT_EQ(probe.log.size(), 3u);
    EXPECT_EQ(operation.use_count(), 1); // no routine holds it any more
}

TEST_F(RoutineQueueTest, AReportingOperationAlreadyDoneResumesItsWaiterInTheNextPhase) {
    auto operation = std::make_shared<Reporting>();
    // Completes with no one waiting, so the routine started next gets no report and has to find
    // the operation done already.
    operation->Complete();
    probe.StartRoutine(probe.Awaits("waited", operation));
    EXPECT_TRUE(probe.log.empty());
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineQueueTest, AnOperationCompletedDuringTheRoutinePhaseWakesItsWaiterInTheNextFrame) {
    auto operation = std::make_shared<Reporting>();
    probe.StartRoutine(probe.Completes("completed", operation));
    // Started after the routine that completes the operation, so its turn in that phase is still
    // to come; even so it resumes one frame later.
    probe.StartRoutine(probe.Awaits("woken", operation));
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"completed"}));
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"completed", "woken"}));
}

TEST_F(RoutineQueueTest, AnOperationThatOutlivesTheRuntimeOfItsWaitersCompletesSafely) {
    auto operation = std::make_shared<Reporting>();
    {
        // A second runtime inside the fixture's own; it ends with this block while both routines
        // are still waiting.
        Runtime local;
        QueueProbe& waiter = CreateSceneObject("waiter").AttachComponent<QueueProbe>();
        waiter.StartRoutine(waiter.Awaits("never", operation));
        waiter.StartRoutine(waiter.Awaits("never either", operation));
        local.Step(0.02f);
        // One reference is the test's own pointer and two belong to the waiting routines. Once the
        // local runtime is gone they must be released, which brings the count back to 1.
        EXPECT_EQ(operation.use_count(), 3);
    }
    EXPECT_EQ(operation.use_count(), 1);
    // Reports completion when the waiters no longer exist; nothing may be resumed by it, neither
    // here nor in the next step.
    operation->Complete();
    runtime.Step(0.02f);
    EXPECT_TRUE(probe.log.empty());
}

TEST_F(RoutineQueueTest, RoutinesStoppedStartedAndMovedDuringAFrameKeepStartOrder) {
    probe.stopBefore = probe.StartRoutine(probe.Ticker("1"));
    probe.StartRoutine(probe.Ticker("2"));
    probe.StartRoutine(probe.Meddler());
    probe.StartRoutine(probe.Ticker("3"));
    probe.stopAfter = probe.StartRoutine(probe.Ticker("4"));
    probe.StartRoutine(probe.Ticker("5"));
    const std::vector<std::vector<std::string>> frames = {
        {"1", "2", "started", "3", "5"},
        {"2", "meddler", "3", "5", "started"},
        {"2", "meddler again", "3", "5", "started"},
        {"2", "3", "5", "started"},
    };
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        // Drops the names the tickers wrote when they were started, and later those of the frame
        // before, so each comparison covers one frame.
        probe.log.clear();
        runtime.Step(0.02f);
        EXPECT_EQ(probe.log, frames[frame]) << "frame " << frame + 1;
    }
    // Left running are the tickers "2", "3", "5" and "started"; Meddler has come to its end and
    // two tickers were stopped.
    EXPECT_EQ(runtime.Routines().RunningCount(), 4u);
}

} // namespace
