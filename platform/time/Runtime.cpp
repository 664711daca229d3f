/*
 * Drives the platform's frame loop and keeps track of the current runtime. Step sets the clock
 * first, because physics, components and routines read it during the same frame. RunPhysics turns
 * the scaled frame time into fixed steps and carries the remainder over in physicsAccumulator_.
 */
#include "platform/time/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace {
Runtime* g_current = nullptr;
}

FrameClock& Clock() { return Runtime::Current().Clock(); }

// The members are built in declaration order: the routines need the clock, and the world needs the
// routines.
Runtime::Runtime() : routines_(clock_), world_(routines_), previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    // Components get their disable and destroy callbacks while the clock and routines still exist.
    world_.DestroyEverything();
    // Hooks can capture a service, so they go before the services do.
    inputHooks_.clear();
    physicsHooks_.clear();
    routineHooks_.clear();
    endOfFrameHooks_.clear();
    // Popped one by one from the back, since a vector does not promise an order for destroying its
    // elements.
    while (!services_.empty()) {
        services_.pop_back();
    }
    serviceIndex_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        std::fputs("[error] no runtime exists; construct a Runtime first\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Step(float unscaledSeconds) {
    // 1. Clocks.
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = unscaledSeconds;
    clock_.deltaTime = unscaledSeconds * clock_.timeScale;
    clock_.unscaledTime += static_cast<double>(unscaledSeconds);
    clock_.time += static_cast<double>(clock_.deltaTime);

    // 2. Input.
    for (const Hook& hook : inputHooks_) {
        hook();
    }

    // 3. Physics.
    RunPhysics();

    // 4. Start, 5. frame steps.
    world_.RunStarts();
    world_.RunFrameSteps();

    // 6. Routines, 7. end of frame.
    for (const Hook& hook : routineHooks_) {
        hook();
    }
    routines_.ResumeFramePhase();
    routines_.ResumeEndOfFrame();

    // 8. Clean-up.
    world_.RemoveDestroyed();
    for (const Hook& hook : endOfFrameHooks_) {
        hook();
    }
}

void Runtime::StepFrames(int count, float unscaledSeconds) {
    for (int i = 0; i < count; ++i) {
        Step(unscaledSeconds);
    }
}

// With a step of 0.02, a frame of 0.05 s runs two steps and carries 0.01 over.
void Runtime::RunPhysics() {
    const float step = clock_.physicsStep;
    if (step <= 0.0f) {
        return;
    }
    physicsAccumulator_ += static_cast<double>(clock_.deltaTime);
    const float frameDelta = clock_.deltaTime;
    int steps = 0;
    // The same slack as routine waits: a 0.02 s frame must give one 0.02 s step, not sometimes none.
    while (physicsAccumulator_ + 1e-7 >= static_cast<double>(step) && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= static_cast<double>(step);
        ++steps;
        // Physics code reads the step length as deltaTime; the frame's own value is put back at
        // the end.
        clock_.deltaTime = step;
        world_.RunPhysicsSteps();
        for (const Hook& hook : physicsHooks_) {
            hook();
        }
    }
    // A 1 s frame runs 8 steps of 0.02, and the 0.84 s left over is dropped.
    if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ >= static_cast<double>(step)) {
        physicsAccumulator_ = 0.0;
    }
    // The slack can let a step run slightly early and leave a tiny negative remainder.
    if (physicsAccumulator_ < 0.0) {
        physicsAccumulator_ = 0.0;
    }
    clock_.deltaTime = frameDelta;
}
