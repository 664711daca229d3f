// What the drone mode adds to a frame of "GameScene": the same scene, one run in the driving view
// (the baseline) and one flying the drone with every stick held, so its input, zoom, attitude
// glide, level shadow copy, camera rig and damping physics step all run each frame.

#include "Drone/DroneController.h"
#include "Drone/DroneManagerState.h"
#include "bench/GameSceneBench.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/time/Runtime.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UiRect.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Holds a stick at a deflection, as a finger would.
void Hold(OnScreenJoystick& stick, Vec2 deflection) {
    PointerEventInfo finger;
    finger.pointerId = 9;
    const PixelRect rect = UiRect::ScreenRectangleOf(stick.Object());
    finger.position = rect.Centre() + deflection * rect.Size() * 0.5f;
    stick.OnPointerDown(finger);
}

void RunGameSceneFrames(benchmark::State& state, bool flying) {
    Runtime runtime;
    if (!LoadGameScene(runtime, state)) {
        return;
    }
    runtime.StepFrames(60, kFrame); // past the start steps and the spawn
    if (flying) {
        auto* buttons = FindFirstInScene<Ovrin::Drone::DroneManagerState>();
        if (buttons == nullptr) {
            state.SkipWithError("no drone manager in GameScene");
            return;
        }
        buttons->Enable();
        runtime.Step(kFrame);
        // Slow deflections, so the drone keeps flying and zooming for the whole run.
        for (OnScreenJoystick* stick : FindAllInScene<OnScreenJoystick>()) {
            Hold(*stick, Vec2(0.05f, 0.05f));
        }
        runtime.StepFrames(60, kFrame);
        const auto* drone = FindFirstInScene<Ovrin::Drone::DroneController>();
        if (drone == nullptr || !IsAlive(drone->rb) || !(drone->rb->speed() > 0.0f)) {
            state.SkipWithError("the drone is not flying");
            return;
        }
    }
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
}

void BM_GameSceneFrameFlyingDrone(benchmark::State& state) {
    RunGameSceneFrames(state, true);
}
void BM_GameSceneFrameFlyingDrone_Baseline(benchmark::State& state) {
    RunGameSceneFrames(state, false);
}

BENCHMARK(BM_GameSceneFrameFlyingDrone_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameFlyingDrone)->Unit(benchmark::kMicrosecond);

} // namespace
