/*
 * Drives coroutine routines through a Runtime one Step at a time and checks when they resume, when
 * they end and what they release. The Worker's routines append words to g_steps between waits, so
 * the list shows how far a routine got, while a Counted argument held in a routine's frame shows
 * through Counted::live whether that frame was freed. StartRoutine runs a routine up to its first
 * wait and Step brings it on from there; waits in seconds and repeats by name go by scaled clock
 * time. Both g_steps and Counted::live outlast a test, so SetUp resets them.
 */
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts live copies, to show that a finished or stopped routine released what it held.
struct Counted {
    // Copies and moves count up as well, because a moved-from object is still destroyed and counts
    // down; the sum returns to 0 only when the last one is gone.
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    Counted(Counted&&) noexcept { ++live; }
    ~Counted() { --live; }
};

// What the routines did; kept outside the component so it can be read after the component is gone.
std::vector<std::string> g_steps;

class Worker : public SceneComponent {
    GARAGE_COMPONENT(Worker, SceneComponent);

public:
    // Refers to the shared list, so worker.steps and g_steps are the same vector, also for a
    // second Worker.
    std::vector<std::string>& steps = g_steps;
    int probes = 0;

    // The argument is taken by value and so lives in the coroutine frame until that frame is
    // destroyed, whether the routine ends or is stopped.
    Routine Steps(Counted held) {
        (void)held;
        steps.push_back("first");
        co_await WaitNextFrame();
        steps.push_back("second");
        co_await WaitNextFrame();
        steps.push_back("third");
    }
    Routine Wait(float seconds) {
        co_await WaitSeconds(seconds);
        steps.push_back("waited");
    }
    Routine Forever(Counted held) {
        (void)held;
        for (;;) {
            steps.push_back("tick");
            co_await WaitNextFrame();
        }
    }
    Routine StopsItself() {
        steps.push_back("before");
        // Stops the routine that is running this very line. The code still goes on to the next
        // co_await; "after" would show that it was resumed from there.
        StopAllRoutines();
        co_await WaitNextFrame();
        steps.push_back("after");
    }
    Routine DestroysOwnObject(Counted held) {
        (void)held;
        co_await WaitNextFrame();
        DestroyObject(Object());
        co_await WaitNextFrame();
        steps.push_back("after destroy");
    }
    Routine WaitsForOther(RoutineHandle other) {
        co_await WaitFor(other);
        steps.push_back("other ended");
    }
    void Probe() { ++probes; }

    // Assigned only after StartRoutine returns, so the first step of a routine cannot read its own
    // handle here.
    RoutineHandle self;
};

// RepeatByName finds the method through the name given here.
void Worker::Describe(TypeBuilder<Worker>& type) { type.Operation("Probe", &Worker::Probe); }
GARAGE_REGISTER_COMPONENT(Worker)

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::live = 0;
        g_steps.clear();
    }

    // Members are initialised in this order: the runtime must exist before the object is created,
    // and the object before its component.
    Runtime runtime;
    SceneObject& object = CreateSceneObject("worker");
    Worker& worker = object.AttachComponent<Worker>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachWaitTakesOneFrame) {
    const RoutineHandle handle = worker.StartRoutine(worker.Steps(Counted{}));
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(runtime.Routines().IsRunning(handle));
    runtime.Step(0.02f);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"first", "second"}));
    runtime.Step(0.02f);
    // Frame 2 runs the last step, and the routine ends in that same frame, with no further wait to
    // pass.
    EXPECT_EQ(worker.steps.back(), "third");
    EXPECT_FALSE(runtime.Routines().IsRunning(handle));
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RoutineTest, StoppingAnEndedRoutineDoesNothing) {
    const RoutineHandle ended = worker.StartRoutine(worker.Steps(Counted{}));
    // Steps needs two frames after its start, so after three it has surely ended and its handle is
    // stale.
    runtime.StepFrames(3, 0.02f);
    const RoutineHandle running = worker.StartRoutine(worker.Forever(Counted{}));
    // Neither a stale handle nor an unset one may stop the routine that was started later.
    worker.StopRoutine(ended);
    worker.StopRoutine(RoutineHandle{});
    EXPECT_TRUE(runtime.Routines().IsRunning(running));
    worker.StopRoutine(running);
    EXPECT_FALSE(runtime.Routines().IsRunning(running));
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    // With 0.1 s frames at scale 0.5 each frame counts 0.05 s, so 0.3 s takes 6 frames. A wait of
    // 0 s still takes one frame, and the 2 s case must end on frame 20 although 0.1 has no exact
    // float form.
    struct Case {
        float seconds;
        float timeScale;
        int framesUntilDone; // at 0.1 s frames; -1: never within 50 frames
    };
    const Case cases[] = {
        {0.3f, 1.0f, 3}, {0.3f, 0.5f, 6}, {0.0f, 1.0f, 1}, {0.3f, 0.0f, -1}, {2.0f, 1.0f, 20},
    };
    for (const Case& c : cases) {
        Runtime local;
        SceneObject& o = CreateSceneObject("w");
        Worker& w = o.AttachComponent<Worker>();
        local.Clock().timeScale = c.timeScale;
        w.StartRoutine(w.Wait(c.seconds));
        int frames = 0;
        // The previous case left "waited" in the shared list; without the clear the loop would end
        // at 0 frames.
        g_steps.clear();
        while (w.steps.empty() && frames < 50) {
            local.Step(0.1f);
            ++frames;
        }
        EXPECT_EQ(w.steps.empty() ? -1 : frames, c.framesUntilDone)
            << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, PausedWaitResumesWhenTimeRunsAgain) {
    worker.StartRoutine(worker.Wait(0.5f));
    runtime.Clock().timeScale = 0.0f;
    // 10 s of frames pass at scale 0 and count nothing towards the 0.5 s; the five frames after
    // the pause supply all of it.
    runtime.StepFrames(100, 0.1f);
    EXPECT_TRUE(worker.steps.empty());
    runtime.Clock().timeScale = 1.0f;
    runtime.StepFrames(5, 0.1f);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineTest, RoutinesOfADestroyedComponentNeverResume) {
    worker.StartRoutine(worker.Forever(Counted{}));
    runtime.Step(0.02f);
    // One tick comes from inside StartRoutine and one from the step.
    ASSERT_EQ(worker.steps.size(), 2u);
    DestroyObject(worker);
    EXPECT_EQ(Counted::live, 0); // the frame is gone at once
    runtime.StepFrames(3, 0.02f);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesDisablingDoesNot) {
    worker.StartRoutine(worker.Forever(Counted{}));
    worker.SetEnabled(false);
    runtime.Step(0.02f);
    EXPECT_EQ(worker.steps.size(), 2u); // a disabled component's routines go on
    object.SetActive(false);
    runtime.StepFrames(2, 0.02f);
    // Activating the object again does not bring the ended routine back: the count stays at 2.
    object.SetActive(true);
    runtime.StepFrames(2, 0.02f);
    EXPECT_EQ(worker.steps.size(), 2u);
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheRoutinesOfItsDescendants) {
    SceneObject& parent = CreateSceneObject("parent");
    object.Node().SetParent(&parent.Node());
    worker.StartRoutine(worker.Forever(Counted{}));
    parent.SetActive(false);
    // Checked with no frame in between: the routine ends inside SetActive, though its own object
    // was not the one switched off.
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfOrDestroyItsOwnObject) {
    worker.self = worker.StartRoutine(worker.StopsItself());
    EXPECT_FALSE(runtime.Routines().IsRunning(worker.self));
    // The object is gone after the steps below, so its state is asked through this Ref and the
    // words are read from g_steps, not through `worker`.
    const Ref<Worker> ref(&worker);
    worker.StartRoutine(worker.DestroysOwnObject(Counted{}));
    // Frame 1 destroys the object from inside the routine; frames 2 and 3 would resume it if it
    // were still scheduled.
    runtime.StepFrames(3, 0.02f);
    EXPECT_FALSE(IsAlive(ref));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    LogCapture log;
    object.SetActive(false);
    const RoutineHandle handle = worker.StartRoutine(worker.Steps(Counted{}));
    EXPECT_FALSE(handle.IsSet());
    // Calling Steps only creates the coroutine. Its body begins in StartRoutine, so a refused
    // start leaves no "first", and the Counted argument is released with the refused routine.
    EXPECT_TRUE(worker.steps.empty());
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    const RoutineHandle steps = worker.StartRoutine(worker.Steps(Counted{}));
    worker.StartRoutine(worker.WaitsForOther(steps));
    runtime.Step(0.02f);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"first", "second"}));
    // "third" comes in the first of these frames; the waiter has until the second to notice that
    // the routine ended.
    runtime.StepFrames(2, 0.02f);
    EXPECT_EQ(worker.steps.back(), "other ended");
}

struct ManualOperation : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

TEST_F(RoutineTest, WaitingForAnOperation) {
    auto operation = std::make_shared<ManualOperation>();
    struct Waiter {
        // The operation is held by value, so the waiting frame shares its ownership. `out` is only
        // a reference and must outlive the routine; here it is g_steps.
        static Routine Run(std::shared_ptr<ManualOperation> op, std::vector<std::string>& out) {
            co_await op;
            out.push_back("done");
        }
    };
    worker.StartRoutine(Waiter::Run(operation, worker.steps));
    runtime.StepFrames(3, 0.02f);
    EXPECT_TRUE(worker.steps.empty());
    operation->done = true;
    runtime.Step(0.02f);
    EXPECT_EQ(worker.steps, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineTest, RepeatByNameCallsInScaledTimeUntilCancelled) {
    // First call after 0 s, then one each 0.5 s. The calls fall due at 0, 0.5 and 1.0 on the
    // clock; the first is made late, at 0.25, and that does not shift the second to 0.75.
    worker.RepeatByName("Probe", 0.0f, 0.5f);
    runtime.Step(0.25f); // due at once
    EXPECT_EQ(worker.probes, 1);
    runtime.Step(0.25f); // 0.5
    EXPECT_EQ(worker.probes, 2);
    runtime.Clock().timeScale = 0.0f;
    // 2.5 s of unscaled time would be five more calls.
    runtime.StepFrames(10, 0.25f);
    EXPECT_EQ(worker.probes, 2);
    runtime.Clock().timeScale = 1.0f;
    runtime.StepFrames(2, 0.25f); // 1.0
    EXPECT_EQ(worker.probes, 3);
    worker.CancelRepeat("Probe");
    runtime.StepFrames(4, 0.25f);
    EXPECT_EQ(worker.probes, 3);
}

TEST_F(RoutineTest, RepeatByNameOfAnUnknownOperationIsReported) {
    LogCapture log;
    worker.RepeatByName("NoSuchThing", 0.0f, 1.0f);
    runtime.Step(0.1f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
}

} // namespace
