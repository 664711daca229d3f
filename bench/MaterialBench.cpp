// A frame's worth of per-renderer colour writes, as the cabin light, the dashboard fade and the
// creator's highlight do them: read one colour property of each renderer's own material copy and
// write it back changed. The baseline writes the same number of colours into a plain array.

#include "platform/core/Scene.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const MaterialProperty kEmission("_EmissionColor");

// `property` is a kept MaterialProperty, or the name as a text turned into one on every call.
template <class Property> void RendererCopyColour(benchmark::State& state, const Property& property) {
    Runtime runtime;
    auto asset = std::make_shared<SurfaceMaterial>();
    asset->name = "CabinAmbientLight";
    asset->SetColour(Colour::White());
    asset->SetColour(kEmission, Colour::Black());
    std::vector<SurfaceRenderer*> renderers;
    for (long i = 0; i < state.range(0); ++i) {
        SurfaceRenderer& renderer = CreateSceneObject("Cabin").AttachComponent<SurfaceRenderer>();
        renderer.SetSharedMaterials({asset});
        (void)renderer.materials(); // the copies exist before the first frame, as after a start step
        renderers.push_back(&renderer);
    }
    float k = 0.0f;
    for (auto _ : state) {
        k = k < 1.0f ? k + 0.01f : 0.0f;
        for (SurfaceRenderer* renderer : renderers) {
            SurfaceMaterial& material = *renderer->materials()[0];
            const Colour current = material.GetColour(property);
            material.SetColour(property, Colour(k, current.g, current.b, current.a));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RendererCopyColour(benchmark::State& state) {
    RendererCopyColour(state, kEmission);
}

void BM_RendererCopyColourByName(benchmark::State& state) {
    RendererCopyColour(state, std::string("_EmissionColor"));
}

void BM_RendererCopyColour_Baseline(benchmark::State& state) {
    std::vector<Colour> colours(static_cast<std::size_t>(state.range(0)), Colour::Black());
    float k = 0.0f;
    for (auto _ : state) {
        k = k < 1.0f ? k + 0.01f : 0.0f;
        for (Colour& colour : colours) {
            colour = Colour(k, colour.g, colour.b, colour.a);
        }
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RendererCopyColour)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RendererCopyColourByName)->Arg(10000);
BENCHMARK(BM_RendererCopyColour_Baseline)->Arg(1000)->Arg(10000);
// The same loop by name, against the same baseline, for the ratio table.
void BM_RendererCopyColourByName_Baseline(benchmark::State& state) {
    BM_RendererCopyColour_Baseline(state);
}
BENCHMARK(BM_RendererCopyColourByName_Baseline)->Arg(10000);

} // namespace
