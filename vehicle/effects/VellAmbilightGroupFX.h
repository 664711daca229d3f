#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/ColourGradient.h"
#include "vehicle/effects/EngineStateEdgeDetector.h"

#include <memory>
#include <vector>

class SurfaceMaterial;
class SurfaceRenderer;
class VehicleController;

/// The cabin's ambient light: the emission colour of chosen material slots of the cabin's
/// renderers, following the car's engine. When the engine starts the light fades in over
/// `fadeInDuration` in the gradient's start colour, then cycles back and forth through
/// `colorGradient` while the engine runs; when it stops the light fades from the start colour to
/// nothing over the same duration.
///
/// Each slot lit is the renderer's own copy of its material, so other objects that use the same
/// material asset stay dark. Every colour written is scaled by `emissionIntensity`, all four
/// channels alike.
///
/// The fades and cycles of successive engine edges are never cancelled and may overlap: a
/// switch-off during a fade-in lets both write until the fade-in ends (its cycle then ends at once,
/// the engine being off), and a switch-on and a switch-off and a switch-on again within one
/// duration leave two cycles running, each advancing the shared cycle position, until the next
/// switch-off ends both. The cycle position is never reset, so a new cycle carries on from where
/// the last one stopped. A gradient without keys is white.
///
///     {"type": "VellAmbilightGroupFX", "fadeInDuration": 1.5, "colorChangeSpeed": 0.25,
///      "ambilightGroup": [{"renderer": "Car/Interior", "materialIndex": 1}],
///      "colorGradient": {"colourKeys": [...]}, "emissionIntensity": 2}
class VellAmbilightGroupFX : public SceneComponent {
    GARAGE_COMPONENT(VellAmbilightGroupFX, SceneComponent);

public:
    /// One lit material slot.
    struct AmbilightEntry {
        GARAGE_RECORD(AmbilightEntry);

        /// The renderer carrying the slot; an entry without a live one is skipped.
        Ref<SurfaceRenderer> renderer;
        /// The slot, in the renderer's materials.
        int materialIndex = 0;
        /// The renderer's own copy of the slot's material, taken in the start step; not configured.
        /// Held weakly: the copy belongs to the renderer and goes with it.
        std::weak_ptr<SurfaceMaterial> matInstance;
    };

    /// The watched car; when not set, the controller on this object or its nearest ancestor,
    /// looked up once in the start step.
    Ref<VehicleController> car;
    /// The lit slots, written in list order.
    std::vector<AmbilightEntry> ambilightGroup;
    /// Seconds of the fade-in, and of the fade-out as well. At or below 0 the light switches to its
    /// cycle at once and keeps its last colour when the engine stops.
    float fadeInDuration = 2.0f;
    /// Cycle positions per second: at 1 the cycle runs through the gradient in 1 s and back in the next.
    float colorChangeSpeed = 1.0f;
    /// The light's colours; its colour at 0 is the one both fades use.
    ColourGradient colorGradient;
    float emissionIntensity = 1.0f;

    /// The edge detector's own engine flag.
    bool engineRunning() const { return engineState_.engineRunning(); }
    /// The cycle position: it runs through the gradient and back over every span of 2.
    float timer() const { return timer_; }

private:
    void OnStart() override;
    void OnFrame() override;

    /// Gives the entry's slot its own material, its emission switched on and black; false (with a
    /// warning for an index outside the renderer's materials) when the entry cannot be lit.
    bool PrepareEntry(AmbilightEntry& entry);
    /// Sets the emission colour of every prepared slot.
    void WriteColour(Colour colour);

    Routine FadeInGroup();
    Routine FadeOutGroup();
    Routine CycleGroupColors();

    EngineStateEdgeDetector engineState_;
    float timer_ = 0.0f;
};
