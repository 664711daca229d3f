/*
 * Steps a runtime by hand with chosen frame lengths and checks the order of component callbacks,
 * routine resumes and phase hooks. Components and hooks append to one shared call log, which tests
 * clear after their setup so that a comparison covers only the step under test. Setting the
 * physics step to the frame length gives one physics step per frame, and setting it to a whole
 * second keeps physics out of the log. The last tests count physics steps and read the clock
 * instead.
 */
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Calls = std::vector<std::string>;

// Logs its phases from routines as well as callbacks, to show where routines run in a frame.
class PhaseProbe : public Recorder {
    GARAGE_COMPONENT(PhaseProbe, Recorder);

public:
    // Each log line marks one resume point: the first is written inside the StartRoutine call, the
    // second after the next frame's steps, and the third at the end of that same frame.
    Routine NextFrames() {
        Log("routine.first");
        co_await WaitNextFrame();
        Log("routine.next");
        co_await WaitEndOfFrame();
        Log("routine.end-of-frame");
    }
};

void PhaseProbe::Describe(TypeBuilder<PhaseProbe>&) {}
GARAGE_REGISTER_COMPONENT(PhaseProbe)

// Destroys another object from its frame step.
class Destroyer : public SceneComponent {
    GARAGE_COMPONENT(Destroyer, SceneComponent);

public:
    // A Ref can still be asked whether its object is alive after the object is gone, where a plain
    // pointer would dangle. Once the victim is gone, Get returns null and later frame steps do
    // nothing.
    Ref<SceneObject> victim;
    bool victimAliveAfterDestroy = false;

private:
    void OnFrame() override {
        if (SceneObject* target = victim.Get()) {
            DestroyObject(*target);
            // Read straight after the destroy call, because by the time Step returns the victim is
            // gone and the test could no longer see that it outlived the call.
            victimAliveAfterDestroy = IsAlive(victim);
        }
    }
};

void Destroyer::Describe(TypeBuilder<Destroyer>& type) { type.Field("victim", &Destroyer::victim); }
GARAGE_REGISTER_COMPONENT(Destroyer)

class RuntimeTest : public ::testing::Test {
protected:
    // The log is shared between tests, so entries left by the previous one are dropped here.
    void SetUp() override { CallLog().clear(); }
    Runtime runtime;
};

TEST_F(RuntimeTest, CallbacksFollowExecutionOrderThenCreationOrder) {
    // The creation order is late, middle, early, middle2, which differs from the expected order in
    // both directions. The two plain Recorders share an execution order, so only creation order
    // puts middle ahead of middle2.
    SceneObject& late = CreateSceneObject("late");
    late.AttachComponent<LateRecorder>();
    SceneObject& middle = CreateSceneObject("middle");
    middle.AttachComponent<Recorder>();
    SceneObject& early = CreateSceneObject("early");
    early.AttachComponent<EarlyRecorder>();
    SceneObject& middle2 = CreateSceneObject("middle2");
    middle2.AttachComponent<Recorder>();

    // Creation callbacks run as each component is attached to an active object.
    EXPECT_EQ(CallLog(), (Calls{"late.OnCreate", "late.OnEnable", "middle.OnCreate", "middle.OnEnable",
                                "early.OnCreate", "early.OnEnable", "middle2.OnCreate", "middle2.OnEnable"}));
    CallLog().clear();
    runtime.Clock().physicsStep = 1.0f; // no physics steps in a 1/60 s frame
    runtime.Step(kFrame);
    EXPECT_EQ(CallLog(), (Calls{"early.OnStart", "middle.OnStart", "middle2.OnStart", "late.OnStart",
                                "early.OnFrame", "middle.OnFrame", "middle2.OnFrame", "late.OnFrame"}));
    CallLog().clear();
    // A second frame shows that OnStart ran once only.
    runtime.Step(kFrame);
    EXPECT_EQ(CallLog(), (Calls{"early.OnFrame", "middle.OnFrame", "middle2.OnFrame", "late.OnFrame"}));
}

TEST_F(RuntimeTest, PhasesOfOneFrame) {
    runtime.Clock().physicsStep = kFrame;
    SceneObject& object = CreateSceneObject("probe");
    auto& probe = object.AttachComponent<PhaseProbe>();
    // Drops the creation and enable entries logged while the component was attached.
    CallLog().clear();

    runtime.Step(kFrame);
    // Physics comes before the start phase, so a new component's first physics step is in its second frame.
    EXPECT_EQ(CallLog(), (Calls{"probe.OnStart", "probe.OnFrame"}));
    CallLog().clear();

    probe.StartRoutine(probe.NextFrames()); // first step runs inside the call
    EXPECT_EQ(CallLog(), (Calls{"probe.routine.first"}));
    CallLog().clear();

    runtime.Step(kFrame);
    // The routine resumes after the frame steps, and its end-of-frame wait completes in the same frame.
    EXPECT_EQ(CallLog(), (Calls{"probe.OnPhysicsStep", "probe.OnFrame", "probe.routine.next",
                                "probe.routine.end-of-frame"}));
}

TEST_F(RuntimeTest, EveryPhaseSlotRunsInFrameOrderWhateverTheOrderServicesAddedThem) {
    runtime.Clock().physicsStep = kFrame;
    SceneObject& object = CreateSceneObject("probe");
    auto& probe = object.AttachComponent<PhaseProbe>();
    // This warm-up frame uses up OnStart, so the measured frame holds only the recurring
    // callbacks.
    runtime.Step(kFrame);
    // Added last slot first, as services created in any order would add them.
    const std::pair<FramePhase, const char*> slots[] = {
        {FramePhase::SceneActivation, "SceneActivation"}, {FramePhase::ScriptChecks, "ScriptChecks"},
        {FramePhase::Transfers, "Transfers"},             {FramePhase::PhysicsWorld, "PhysicsWorld"},
        {FramePhase::Audio, "Audio"},                     {FramePhase::UiDispatch, "UiDispatch"},
        {FramePhase::InputActions, "InputActions"},       {FramePhase::InputSnapshot, "InputSnapshot"},
    };
    for (const auto& [phase, name] : slots) {
        // Each hook owns its copy of the name and logs it when the frame reaches its slot. The
        // slots are added in exactly the reverse of the order expected below, so running them in
        // insertion order would fail.
        runtime.AddToPhase(phase, [name = std::string(name)] { CallLog().push_back(name); });
    }
    // Started before the log is cleared, which keeps "routine.first" out of the measured frame.
    probe.StartRoutine(probe.NextFrames());
    CallLog().clear();

    runtime.Step(kFrame);
    EXPECT_EQ(CallLog(), (Calls{"InputSnapshot", "InputActions", "UiDispatch", "Audio", "probe.OnPhysicsStep",
                                "PhysicsWorld", "probe.OnFrame", "Transfers", "probe.routine.next",
                                "probe.routine.end-of-frame", "ScriptChecks", "SceneActivation"}));
}

TEST_F(RuntimeTest, StartRunsBeforeTheFirstFrameStepAndOnlyWhenEnabled) {
    SceneObject& object = CreateSceneObject("a");
    auto& recorder = object.AttachComponent<Recorder>();
    recorder.SetEnabled(false);
    CallLog().clear();
    runtime.Clock().physicsStep = 1.0f;

    runtime.Step(kFrame);
    EXPECT_TRUE(CallLog().empty());

    // Enabling logs OnEnable at once, outside any frame; OnStart then waits for the start phase of
    // the next step.
    recorder.SetEnabled(true);
    runtime.Step(kFrame);
    EXPECT_EQ(CallLog(), (Calls{"a.OnEnable", "a.OnStart", "a.OnFrame"}));
}

TEST_F(RuntimeTest, ObjectsCreatedDuringAFrameStartInTheNextOne) {
    runtime.Clock().physicsStep = 1.0f;
    runtime.Step(kFrame);
    SceneObject& object = CreateSceneObject("late-comer");
    object.AttachComponent<Recorder>();
    CallLog().clear();
    runtime.Step(kFrame);
    EXPECT_EQ(CallLog(), (Calls{"late-comer.OnStart", "late-comer.OnFrame"}));
}

TEST_F(RuntimeTest, DestroyedObjectIsRemovedAtTheEndOfTheFrame) {
    runtime.Clock().physicsStep = 1.0f;
    // Created before the victim so that its frame step comes first. In the other order the victim
    // would log an OnFrame before being destroyed.
    SceneObject& destroyerObject = CreateSceneObject("destroyer");
    auto& destroyer = destroyerObject.AttachComponent<Destroyer>();
    SceneObject& victim = CreateSceneObject("victim");
    victim.AttachComponent<Recorder>();
    // Parented to the victim's node, so destroying the victim must take this object with it,
    // although nothing destroys it directly.
    SceneObject& child = CreateSceneObject("child", &victim.Node());
    child.AttachComponent<Recorder>();
    destroyer.victim = &victim;
    const Ref<SceneObject> childRef(&child);
    CallLog().clear();

    runtime.Step(kFrame);
    // Still alive right after the destroy call, gone after the frame; its frame steps stop at once.
    EXPECT_TRUE(destroyer.victimAliveAfterDestroy);
    EXPECT_FALSE(IsAlive(destroyer.victim));
    EXPECT_FALSE(IsAlive(childRef));
    // Both objects still log OnStart, because the start phase finishes before the first frame
    // step. Neither logs OnFrame, and the parent is torn down before its child.
    EXPECT_EQ(CallLog(), (Calls{"victim.OnStart", "child.OnStart", "victim.OnDisable", "victim.OnDestroy",
                                "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(runtime.Objects().FindAll(Recorder::StaticType()).size(), 0u);
    // Only the destroyer's own object is left.
    EXPECT_EQ(runtime.Objects().ObjectCount(), 1u);
}

TEST_F(RuntimeTest, PhysicsStepsFollowScaledTimeWithACatchUpCap) {
    // Expected counts rest on a physics step of 0.02 s. Scale 0.5 turns a 0.04 s frame into 0.02
    // s, hence one step; 10 s would need 500 steps and is cut to the cap.
    struct Case {
        float timeScale;
        float frame;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 1},  // one frame, one step
        {1.0f, 0.05f, 2},  // 0.05 = two steps and 0.01 carried over
        {0.0f, 0.05f, 0},  // paused
        {0.5f, 0.04f, 1},  // half speed
        {1.0f, 10.0f, Runtime::kMaxPhysicsStepsPerFrame}, // a stall does not snowball
    };
    for (const Case& c : cases) {
        // Each case gets its own runtime, because leftover time carries over: the 0.01 s remaining
        // after the 0.05 s case would otherwise count towards a later one.
        Runtime local;
        local.Clock().timeScale = c.timeScale;
        int steps = 0;
        // The hook runs once per physics step, not once per frame, which is what makes it a step
        // counter.
        local.AddToPhase(FramePhase::PhysicsWorld, [&] { ++steps; });
        local.Step(c.frame);
        EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.timeScale << " frame " << c.frame;
    }
}

TEST_F(RuntimeTest, ClockSeparatesScaledAndUnscaledTime) {
    runtime.Clock().timeScale = 0.0f;
    // Three frames of 0.5 s add up to 1.5 s unscaled, while scale 0 holds scaled time at 0. Frames
    // are still counted when paused, and the unscaled delta is that of the last frame, not the
    // sum.
    runtime.StepFrames(3, 0.5f);
    EXPECT_EQ(runtime.Clock().frameCount, 3u);
    EXPECT_DOUBLE_EQ(runtime.Clock().unscaledTime, 1.5);
    EXPECT_DOUBLE_EQ(runtime.Clock().time, 0.0);
    EXPECT_FLOAT_EQ(runtime.Clock().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(runtime.Clock().unscaledDeltaTime, 0.5f);
}

} // namespace
