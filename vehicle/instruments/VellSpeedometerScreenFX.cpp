/*
 * Blackens the screen elements in the start step, then turns each engine edge into a routine that
 * moves one brightness shared by all of them. OnStart has to come before the first fade, since it
 * fills screenMaterials_, the list WriteBrightness goes through. FadeScreen only works out the
 * brightness and leaves the colours to WriteBrightness. Once no fade is running nothing here
 * writes, so the elements keep the colours of the last step.
 */
#include "vehicle/instruments/VellSpeedometerScreenFX.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WorldTextBlock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <glm/common.hpp>

#include <cstddef>

namespace {

constexpr const char* kEmissionColour = "_EmissionColor";
constexpr const char* kEmissionKeyword = "_EMISSION";

/// The blend from black to `lit` at brightness v, alpha included: black + (lit − black) × v.
Colour FromBlack(Colour lit, float v) { return Colour::Black() + (lit - Colour::Black()) * v; }

} // namespace

void VellSpeedometerScreenFX::Describe(TypeBuilder<VellSpeedometerScreenFX>& type) {
    type.Field("car", &VellSpeedometerScreenFX::car)
        .Field("screenRenderers", &VellSpeedometerScreenFX::screenRenderers)
        .Field("materialIndices", &VellSpeedometerScreenFX::materialIndices)
        .Field("screenColor", &VellSpeedometerScreenFX::screenColor)
        .Field("emissionIntensity", &VellSpeedometerScreenFX::emissionIntensity)
        .Field("screenUI", &VellSpeedometerScreenFX::screenUI)
        .Field("texts", &VellSpeedometerScreenFX::texts)
        .Field("textColor", &VellSpeedometerScreenFX::textColor)
        .Field("textBrightness", &VellSpeedometerScreenFX::textBrightness)
        .Field("fadeInDuration", &VellSpeedometerScreenFX::fadeInDuration)
        .State("engineRunning", &VellSpeedometerScreenFX::engineRunning);
}
GARAGE_REGISTER_COMPONENT(VellSpeedometerScreenFX)

void VellSpeedometerScreenFX::OnStart() {
    // The only look-up: a car that appears later is not watched.
    if (!IsAlive(car)) {
        car = Object().FindComponentInParents<VehicleController>();
    }
    // One empty slot per renderer keeps the positions aligned with screenRenderers; a slot that
    // gets no material stays empty and is passed over when WriteBrightness locks it.
    screenMaterials_.assign(screenRenderers.size(), {});
    for (std::size_t i = 0; i < screenRenderers.size(); ++i) {
        if (const std::shared_ptr<SurfaceMaterial> material = ScreenMaterialOf(i)) {
            material->SetColour(kEmissionColour, Colour::Black());
            // The emission colour is already black here, so switching the keyword on lights
            // nothing before the first fade.
            material->EnableKeyword(kEmissionKeyword);
            material->SetColour(Colour::Black());
            screenMaterials_[i] = material;
        }
    }
    if (UiImage* image = screenUI.Get()) {
        image->colour = Colour::Black();
    }
    for (const Ref<WorldTextBlock>& text : texts) {
        if (WorldTextBlock* block = text.Get()) {
            block->colour = Colour::Black();
        }
    }
}

std::shared_ptr<SurfaceMaterial> VellSpeedometerScreenFX::ScreenMaterialOf(std::size_t i) const {
    SurfaceRenderer* renderer = screenRenderers[i].Get();
    // The length test must stay ahead of the read of materialIndices[i], as that list is
    // configured separately and may be shorter than screenRenderers.
    if (renderer == nullptr || i >= materialIndices.size()) {
        return nullptr;
    }
    const int index = materialIndices[i];
    if (index < 0 || static_cast<std::size_t>(index) >= renderer->slotCount()) {
        return nullptr;
    }
    return renderer->materials()[static_cast<std::size_t>(index)];
}

void VellSpeedometerScreenFX::OnFrame() {
    switch (engineState_.Sample(car)) {
    case EngineStateEdgeDetector::Edge::SwitchedOn:
        StartRoutine(FadeScreen(1.0f));
        break;
    case EngineStateEdgeDetector::Edge::SwitchedOff:
        StartRoutine(FadeScreen(0.0f));
        break;
    case EngineStateEdgeDetector::Edge::None:
        break;
    }
}

void VellSpeedometerScreenFX::WriteBrightness(float v) {
    if (UiImage* image = screenUI.Get()) {
        image->colour = FromBlack(screenColor, v);
    }
    for (const std::weak_ptr<SurfaceMaterial>& slot : screenMaterials_) {
        if (const std::shared_ptr<SurfaceMaterial> material = slot.lock()) {
            // Only the emission goes through the gamma curve, and it is the brightness that does.
            material->SetColour(kEmissionColour, screenColor * LinearToGamma(v) * emissionIntensity);
            material->SetColour(FromBlack(screenColor, v));
        }
    }
    for (const Ref<WorldTextBlock>& text : texts) {
        if (WorldTextBlock* block = text.Get()) {
            // The factor scales only the lit end, so at v 0 the text is plain black whatever
            // textBrightness is. White text with factor 2 at v 0.5 gets 0 + (2 - 0) × 0.5 = 1 in
            // red.
            block->colour = FromBlack(textColor * textBrightness, v);
        }
    }
}

Routine VellSpeedometerScreenFX::FadeScreen(float target) {
    const float start = target == 1.0f ? 0.0f : 1.0f;
    float elapsed = 0.0f;
    while (elapsed < fadeInDuration) {
        // Time is added before the write, so the first write is already one frame into the fade:
        // with a duration of 2 and frames of 0.5 s, a switch-on writes 0.25, 0.5, 0.75 and 1.
        elapsed += Clock().deltaTime;
        // The clamp makes the last write land exactly on the target: 2.3 s elapsed of 2 gives 1,
        // not 1.15. The loop condition keeps the divisor above 0.
        const float t = glm::clamp(elapsed / fadeInDuration, 0.0f, 1.0f);
        WriteBrightness(start + (target - start) * t);
        co_await WaitNextFrame();
    }
}
