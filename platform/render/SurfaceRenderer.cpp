/*
 * Keeps a renderer's slots, its own materials and the asset each of those stands for in three
 * parallel lists. Changing a slot only marks the own list stale; the copying waits until
 * materials() is read. Until then DrawnMaterial compares the lists slot by slot, so it never
 * returns a copy of a replaced asset.
 */
#include "platform/render/SurfaceRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"

#include <iterator>

namespace {

constexpr ShadowMode kShadowModes[] = {ShadowMode::Off, ShadowMode::On, ShadowMode::ShadowsOnly};

} // namespace

const char* ShadowModeName(ShadowMode mode) {
    switch (mode) {
    case ShadowMode::Off:
        return "Off";
    case ShadowMode::On:
        return "On";
    case ShadowMode::ShadowsOnly:
        return "ShadowsOnly";
    }
    // Reached by a value outside the enumerators, which gets the name of the default mode.
    return "On";
}

/// Shadow modes are written by name, which reads better in a scene file than a number.
const FieldOps* FieldTraits<ShadowMode>::Ops() {
    // Same order as the enumerators: Off 0, On 1, ShadowsOnly 2.
    static const char* const kNames[] = {ShadowModeName(ShadowMode::Off), ShadowModeName(ShadowMode::On),
                                         ShadowModeName(ShadowMode::ShadowsOnly)};
    static const FieldOps ops = field_ops_detail::NamedEnumOps(sizeof(ShadowMode), std::is_signed_v<std::underlying_type_t<ShadowMode>>,
                                                               kNames, std::size(kNames), "shadow mode");
    return &ops;
}

void SurfaceRenderer::Describe(TypeBuilder<SurfaceRenderer>& type) {
    type.Field("sharedMaterials", &SurfaceRenderer::sharedMaterials_)
        .Field("shadowMode", &SurfaceRenderer::shadowMode);
}

void SurfaceRenderer::SetSharedMaterials(MaterialList assets) {
    sharedMaterials_ = std::move(assets);
    // Copies stay in place for now. Going from assets [A, B] to [A, C], slot 0 keeps its copy of
    // A, while slot 1 draws C itself until the next refresh copies it.
    ownStale_ = true;
}

bool SurfaceRenderer::SetSharedMaterial(std::size_t slot, std::shared_ptr<SurfaceMaterial> asset) {
    if (slot >= sharedMaterials_.size()) {
        return false;
    }
    sharedMaterials_[slot] = std::move(asset);
    ownStale_ = true;
    return true;
}

void SurfaceRenderer::RefreshOwnMaterials() {
    const std::size_t slots = sharedMaterials_.size();
    // Shrinking drops the copies past the last slot; growing adds null pairs, which the loop fills
    // where the slot has an asset.
    own_.resize(slots);
    copiedFrom_.resize(slots);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const std::shared_ptr<SurfaceMaterial>& asset = sharedMaterials_[slot];
        if (copiedFrom_[slot] == asset) {
            continue; // copied already (or empty from the start)
        }
        own_[slot] = asset ? asset->Copy(asset->name + " (Instance)") : nullptr;
        copiedFrom_[slot] = asset;
    }
    ownStale_ = false;
}

void SurfaceRenderer::SetMaterials(MaterialList list) {
    if (list.size() != sharedMaterials_.size()) {
        DiagnosticLog::Warning("SurfaceRenderer: " + std::to_string(list.size()) + " materials given for " +
                                   std::to_string(sharedMaterials_.size()) + " slots; nothing changed",
                               this);
        return;
    }
    own_ = std::move(list);
    // Records the given materials as standing for the current assets; otherwise the next refresh
    // after a slot change would replace them all with copies.
    copiedFrom_ = sharedMaterials_;
    ownStale_ = false;
}

bool SurfaceRenderer::HasOwn(std::size_t slot) const {
    // Callers check `slot` against the slot list first, since the own list can still be longer
    // after the slots were cut.
    return slot < own_.size() && copiedFrom_[slot] == sharedMaterials_[slot];
}

SurfaceMaterial* SurfaceRenderer::DrawnMaterial(std::size_t slot) const {
    if (slot >= sharedMaterials_.size()) {
        return nullptr;
    }
    return HasOwn(slot) ? own_[slot].get() : sharedMaterials_[slot].get();
}

bool SurfaceRenderer::isDrawn() const {
    return isActiveAndEnabled() && shadowMode != ShadowMode::ShadowsOnly;
}

GARAGE_REGISTER_COMPONENT(SurfaceRenderer)
