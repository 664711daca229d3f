// The creator's twelve input actions, updated once per frame from the device snapshot and read as
// its input manager reads them, against reading the same keys and mouse values from DeviceInput
// by hand. Both run the same (empty) frame; the argument is how many of the keys are held, to show
// the cost stays flat.

#include "Creator/Scripts/CR_InputActions.h"
#include "platform/input/DeviceInput.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The keys of the creator's bindings, the ones held first.
constexpr std::array<KeyId, 12> kKeys = {KeyId::W, KeyId::A, KeyId::Q, KeyId::Alpha1, KeyId::Alpha3, KeyId::F,
                                         KeyId::S, KeyId::D, KeyId::E, KeyId::Alpha2, KeyId::Alpha4, KeyId::G};

void HoldKeys(DeviceInput& input, long count) {
    for (long i = 0; i < count; ++i) {
        input.PressKey(kKeys[static_cast<std::size_t>(i)]);
    }
}

float Axis(const DeviceInput& input, KeyId negative, KeyId positive) {
    const bool n = input.KeyHeld(negative);
    const bool p = input.KeyHeld(positive);
    return n == p ? 0.0f : (p ? 1.0f : -1.0f);
}

void BM_CreatorActions(benchmark::State& state) {
    Runtime runtime;
    DeviceInput& input = runtime.Service<DeviceInput>();
    CR_InputActions actions;
    actions.Enable();
    HoldKeys(input, state.range(0));
    auto object = actions.Object();
    auto camera = actions.Camera();
    for (auto _ : state) {
        runtime.Step(kFrame);
        benchmark::DoNotOptimize(camera.Vertical().ReadValue<float>());
        benchmark::DoNotOptimize(camera.Horizontal().ReadValue<float>());
        benchmark::DoNotOptimize(camera.Elevation().ReadValue<float>());
        benchmark::DoNotOptimize(camera.Orbit().ReadValue<Vec2>());
        benchmark::DoNotOptimize(camera.LMB().IsPressed());
        benchmark::DoNotOptimize(object.Rotation_X().ReadValue<float>());
        benchmark::DoNotOptimize(object.Rotation_Y().ReadValue<float>());
        benchmark::DoNotOptimize(object.Scroll().ReadValue<float>());
        benchmark::DoNotOptimize(object.Place().IsPressed());
        benchmark::DoNotOptimize(object.Destroy().IsPressed());
        benchmark::DoNotOptimize(object.Reset().IsPressed());
        benchmark::DoNotOptimize(object.Freeze().IsPressed());
    }
}

void BM_CreatorActions_Baseline(benchmark::State& state) {
    Runtime runtime;
    DeviceInput& input = runtime.Service<DeviceInput>();
    HoldKeys(input, state.range(0));
    for (auto _ : state) {
        runtime.Step(kFrame);
        benchmark::DoNotOptimize(Axis(input, KeyId::S, KeyId::W));
        benchmark::DoNotOptimize(Axis(input, KeyId::A, KeyId::D));
        benchmark::DoNotOptimize(Axis(input, KeyId::Q, KeyId::E));
        benchmark::DoNotOptimize(input.mouseDelta());
        benchmark::DoNotOptimize(input.KeyHeld(KeyId::Mouse0));
        benchmark::DoNotOptimize(Axis(input, KeyId::Alpha3, KeyId::Alpha4));
        benchmark::DoNotOptimize(Axis(input, KeyId::Alpha1, KeyId::Alpha2));
        benchmark::DoNotOptimize(input.scrollDelta());
        benchmark::DoNotOptimize(input.KeyHeld(KeyId::F));
        benchmark::DoNotOptimize(input.KeyHeld(KeyId::Backspace));
        benchmark::DoNotOptimize(input.KeyHeld(KeyId::G));
        benchmark::DoNotOptimize(input.KeyHeld(KeyId::Space));
    }
}

BENCHMARK(BM_CreatorActions)->Arg(0)->Arg(6)->Arg(12);
BENCHMARK(BM_CreatorActions_Baseline)->Arg(0)->Arg(6)->Arg(12);

} // namespace
