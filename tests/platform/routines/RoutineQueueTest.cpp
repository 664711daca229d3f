#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Switch : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

// Routines that each wait in a different queue and record when they resume.
class QueueProbe : public SceneComponent {
    GARAGE_COMPONENT(QueueProbe, SceneComponent);

public:
    std::vector<std::string> log;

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
    probe.StopRoutine(ended);
    // Started in the reverse of the order in which their queues are looked at.
    probe.StartRoutine(probe.After("after", ended));
    probe.StartRoutine(probe.Operation("operation", operation));
    probe.StartRoutine(probe.Unscaled("unscaled", 0.05f));
    probe.StartRoutine(probe.Seconds("seconds", 0.05f));
    probe.StartRoutine(probe.EndOfFrame("end of frame"));
    probe.StartRoutine(probe.NextFrame("next frame"));
    runtime.Step(0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"after", "operation", "unscaled", "seconds", "next frame",
                                                   "end of frame"}));
}

TEST_F(RoutineQueueTest, UnscaledWaitsRunOnWhilePausedAndScaledOnesKeepTheirTurn) {
    runtime.Clock().timeScale = 0.0f;
    probe.StartRoutine(probe.Seconds("late", 0.3f));
    probe.StartRoutine(probe.Seconds("early", 0.1f));
    probe.StartRoutine(probe.Unscaled("unscaled", 0.3f));
    runtime.StepFrames(3, 0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled"}));
    runtime.Clock().timeScale = 1.0f;
    runtime.Step(0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled", "early"}));
    runtime.StepFrames(2, 0.1f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unscaled", "early", "late"}));
}

TEST_F(RoutineQueueTest, AHandleOfAnEndedRoutineNeverReachesTheOneThatTookItsPlace) {
    const RoutineHandle first = probe.StartRoutine(probe.NextFrame("first"));
    probe.StopRoutine(first);
    const RoutineHandle second = probe.StartRoutine(probe.NextFrame("second"));
    EXPECT_NE(first, second);
    EXPECT_FALSE(runtime.Routines().IsRunning(first));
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
        if (i % 100 == 0) {
            kept.push_back(handle);
        } else {
            probe.StopRoutine(handle);
        }
    }
    probe.StartRoutine(probe.NextFrame("next"));
    EXPECT_EQ(runtime.Routines().RunningCount(), kept.size() + 1);
    runtime.Step(0.02f);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"next"}));
    for (RoutineHandle handle : kept) {
        EXPECT_TRUE(runtime.Routines().IsRunning(handle));
    }
    probe.StopAllRoutines();
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

} // namespace
