#include "vehicle/effects/VellAmbilightGroupFX.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <glm/common.hpp>

#include <cmath>
#include <cstddef>
#include <string>

namespace {

constexpr const char* kEmissionColour = "_EmissionColor";
constexpr const char* kEmissionKeyword = "_EMISSION";

/// How far a fade has come, 0..1, once `elapsed` of `duration` seconds have passed.
float FadeFraction(float elapsed, float duration) { return glm::clamp(elapsed / duration, 0.0f, 1.0f); }

/// The ping-pong position 0 → 1 → 0 over each span of 2 of the cycle position.
float PingPong(float position) {
    const float r = glm::clamp(position - std::floor(position / 2.0f) * 2.0f, 0.0f, 2.0f);
    return 1.0f - std::fabs(r - 1.0f);
}

} // namespace

void VellAmbilightGroupFX::AmbilightEntry::Describe(TypeBuilder<AmbilightEntry>& type) {
    // matInstance is filled in at start, never configured.
    type.Field("renderer", &AmbilightEntry::renderer).Field("materialIndex", &AmbilightEntry::materialIndex);
}
GARAGE_REGISTER_RECORD_AS(VellAmbilightGroupFX::AmbilightEntry, "AmbilightEntry", AmbilightEntry)

void VellAmbilightGroupFX::Describe(TypeBuilder<VellAmbilightGroupFX>& type) {
    type.Field("car", &VellAmbilightGroupFX::car)
        .Field("ambilightGroup", &VellAmbilightGroupFX::ambilightGroup)
        .Field("fadeInDuration", &VellAmbilightGroupFX::fadeInDuration)
        .Field("colorChangeSpeed", &VellAmbilightGroupFX::colorChangeSpeed)
        .Field("colorGradient", &VellAmbilightGroupFX::colorGradient)
        .Field("emissionIntensity", &VellAmbilightGroupFX::emissionIntensity)
        .State("engineRunning", &VellAmbilightGroupFX::engineRunning)
        .State("timer", &VellAmbilightGroupFX::timer);
}
GARAGE_REGISTER_COMPONENT(VellAmbilightGroupFX)

void VellAmbilightGroupFX::OnStart() {
    // The only look-up: a car that appears later is not watched.
    if (!IsAlive(car)) {
        car = Object().FindComponentInParents<VehicleController>();
    }
    for (AmbilightEntry& entry : ambilightGroup) {
        if (!PrepareEntry(entry)) {
            entry.matInstance.reset();
        }
    }
}

bool VellAmbilightGroupFX::PrepareEntry(AmbilightEntry& entry) {
    SurfaceRenderer* renderer = entry.renderer.Get();
    if (renderer == nullptr) {
        return false;
    }
    SurfaceRenderer::MaterialList materials = renderer->materials();
    if (entry.materialIndex < 0 || static_cast<std::size_t>(entry.materialIndex) >= materials.size()) {
        DiagnosticLog::Warning("[AmbilightFX] Материал с индексом " + std::to_string(entry.materialIndex) +
                                   " не найден у " + renderer->Object().name,
                               this);
        return false;
    }
    const auto slot = static_cast<std::size_t>(entry.materialIndex);
    const std::shared_ptr<SurfaceMaterial>& material = materials[slot];
    if (material == nullptr) {
        return false; // an empty slot has nothing to light
    }
    material->EnableKeyword(kEmissionKeyword);
    material->SetColour(kEmissionColour, Colour::Black());
    entry.matInstance = material;
    renderer->SetMaterials(std::move(materials));
    return true;
}

void VellAmbilightGroupFX::OnFrame() {
    switch (engineState_.Sample(car)) {
    case EngineStateEdgeDetector::Edge::SwitchedOn:
        StartRoutine(FadeInGroup());
        break;
    case EngineStateEdgeDetector::Edge::SwitchedOff:
        StartRoutine(FadeOutGroup());
        break;
    case EngineStateEdgeDetector::Edge::None:
        break;
    }
}

void VellAmbilightGroupFX::WriteColour(Colour colour) {
    for (const AmbilightEntry& entry : ambilightGroup) {
        if (const std::shared_ptr<SurfaceMaterial> material = entry.matInstance.lock()) {
            material->SetColour(kEmissionColour, colour);
        }
    }
}

Routine VellAmbilightGroupFX::FadeInGroup() {
    float elapsed = 0.0f;
    while (elapsed < fadeInDuration) {
        elapsed += Clock().deltaTime;
        // The brightness goes through the gamma curve, not the colour.
        const float brightness = LinearToGamma(FadeFraction(elapsed, fadeInDuration));
        WriteColour(colorGradient.Evaluate(0.0f) * brightness * emissionIntensity);
        co_await WaitNextFrame();
    }
    // The cycle's first step runs at once, in this frame.
    StartRoutine(CycleGroupColors());
}

Routine VellAmbilightGroupFX::FadeOutGroup() {
    float elapsed = 0.0f;
    while (elapsed < fadeInDuration) {
        elapsed += Clock().deltaTime;
        // Always from the gradient's start colour, whatever the cycle showed last.
        const float brightness = LinearToGamma(1.0f - FadeFraction(elapsed, fadeInDuration));
        WriteColour(colorGradient.Evaluate(0.0f) * brightness * emissionIntensity);
        co_await WaitNextFrame();
    }
}

Routine VellAmbilightGroupFX::CycleGroupColors() {
    // The own flag is all a cycle consults: a switch-off ends every cycle at its next step.
    while (engineState_.engineRunning()) {
        timer_ += Clock().deltaTime * colorChangeSpeed;
        WriteColour(colorGradient.Evaluate(PingPong(timer_) * LinearToGamma(1.0f)) * emissionIntensity);
        co_await WaitNextFrame();
    }
}
