#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/render/SurfaceMaterial.h"

#include <cstddef>
#include <memory>
#include <vector>

/// Whether a renderer casts shadows, and whether it is drawn itself.
enum class ShadowMode {
    /// Drawn, casts no shadow.
    Off,
    /// Drawn and casts shadows.
    On,
    /// Casts shadows but is not drawn itself.
    ShadowsOnly,
};

/// The name scene files use for a shadow mode ("Off", "On", "ShadowsOnly").
const char* ShadowModeName(ShadowMode mode);

// Shadow modes are read and written by name ("Off", "On", "ShadowsOnly").
GARAGE_DECLARE_FIELD_TYPE(ShadowMode);

/// A drawn surface: a mesh's material slots, as a renderer would draw them.
///
/// Each slot names a material asset (`sharedMaterials`), and an edit of that asset shows on every
/// renderer that uses it. The first read of `materials()` gives the renderer copies of its own,
/// one per slot, and from then on the renderer draws its copies: edits of a copy show on this
/// renderer only, and the asset and other renderers are left alone. Later reads return the same
/// copies. Putting another asset into a slot drops that slot's copy, and the next read of
/// `materials()` copies the new asset.
///
/// Scene files name the slots' materials by resource name:
///     {"type": "SurfaceRenderer", "sharedMaterials": ["CarBody", "CarGlass"], "shadowMode": "On"}
/// A slot may be null (empty).
class SurfaceRenderer : public SceneComponent {
    GARAGE_COMPONENT(SurfaceRenderer, SceneComponent);

public:
    using MaterialList = std::vector<std::shared_ptr<SurfaceMaterial>>;

    ShadowMode shadowMode = ShadowMode::On;

    /// The material assets of the slots, in slot order.
    const MaterialList& sharedMaterials() const { return sharedMaterials_; }
    /// Puts these assets into the slots (as many slots as given); a slot whose asset changes
    /// loses its copy.
    void SetSharedMaterials(MaterialList assets);
    /// Puts an asset into one slot; outside the slots nothing happens (false).
    bool SetSharedMaterial(std::size_t slot, std::shared_ptr<SurfaceMaterial> asset);

    /// The renderer's own copies of its slots' materials, made on the first read (an empty slot
    /// stays empty) and kept; the same copies on every later read.
    const MaterialList& materials() {
        if (ownStale_) [[unlikely]] {
            RefreshOwnMaterials();
        }
        return own_;
    }
    /// Makes these the renderer's own materials, slot for slot, as they are (no further copy is
    /// made of them). A list of another length than the slots is refused with a warning.
    void SetMaterials(MaterialList list);

    /// The number of material slots.
    std::size_t slotCount() const { return sharedMaterials_.size(); }
    /// What the slot draws: the renderer's own copy when one was made, else the slot's asset;
    /// null for an empty slot or a slot outside the list.
    SurfaceMaterial* DrawnMaterial(std::size_t slot) const;
    /// True once the renderer has materials of its own (`materials()` was read or set).
    bool HasOwnMaterials() const { return !own_.empty(); }
    /// True when the renderer is drawn itself: enabled, on an active object, and not shadows only.
    bool isDrawn() const;

private:
    /// Brings the own list in line with the slots: a slot whose asset changed since its copy was
    /// made gets a fresh copy.
    void RefreshOwnMaterials();
    /// True when slot `slot` has a copy (or a material set with SetMaterials) of its current asset.
    bool HasOwn(std::size_t slot) const;

    MaterialList sharedMaterials_;
    MaterialList own_;
    // The asset each own material stands for; a slot whose asset no longer matches is copied again.
    MaterialList copiedFrom_;
    // Set when the slots may no longer match the own list, so that reading `materials()` in a
    // frame loop costs one test when nothing changed.
    bool ownStale_ = true;
};
