/*
 * Turns a single transparency number into material settings and keeps it in the preferences store.
 * Creation builds the key, lets a stored value replace the configured one and pushes the result to
 * the materials; SetTransparency later does the same push with a new value and writes it under
 * that key. Both paths end in ApplyTint, which takes its input from the transparency member, so
 * the member has to be set before the call.
 */
#include "vehicle/tuning/CarWindowTint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SurfaceMaterial.h"
#include "platform/services/PreferencesStore.h"

#include <glm/common.hpp>

namespace {

// What an alpha-blending surface shader looks for, and the queue transparent surfaces draw in.
constexpr float kTransparentMode = 2.0f;
constexpr const char* kAlphaBlendKeyword = "_ALPHABLEND_ON";
constexpr int kTransparentQueue = 3000;

} // namespace

void CarWindowTint::Describe(TypeBuilder<CarWindowTint>& type) {
    type.Field("windowMaterials", &CarWindowTint::windowMaterials)
        .Field("transparency", &CarWindowTint::transparency)
        .Operation("SetTransparency", &CarWindowTint::SetTransparency)
        .State("carID", &CarWindowTint::carID);
}
GARAGE_REGISTER_COMPONENT(CarWindowTint)

void CarWindowTint::OnCreate() {
    carID_ = "Tint_" + Object().name;
    const PreferencesStore& store = PreferencesStore::Current();
    if (store.Contains(carID_)) {
        transparency = store.GetFloat(carID_, transparency);
    }
    ApplyTint();
}

void CarWindowTint::SetTransparency(float value) {
    // A value of 1.4 becomes 1 here, so both the materials and the store receive the clamped
    // number.
    transparency = glm::clamp(value, 0.0f, 1.0f);
    ApplyTint();
    PreferencesStore::Current().SetFloat(carID_, transparency);
}

void CarWindowTint::ApplyTint() {
    for (const std::shared_ptr<SurfaceMaterial>& material : windowMaterials) {
        if (material == nullptr) {
            continue;
        }
        // The colour is read back and only its alpha replaced, which preserves the material's red,
        // green and blue. A transparency of 0.3 gives an alpha of 0.7.
        Colour colour = material->colour();
        colour.a = 1.0f - transparency;
        material->SetColour(colour);
        material->SetFloat("_Mode", kTransparentMode);
        material->EnableKeyword(kAlphaBlendKeyword);
        material->renderQueue = kTransparentQueue;
    }
}
