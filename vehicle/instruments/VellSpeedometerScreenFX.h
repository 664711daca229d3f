#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"
#include "vehicle/effects/EngineStateEdgeDetector.h"

#include <memory>
#include <vector>

class SurfaceMaterial;
class SurfaceRenderer;
class UiImage;
class VehicleController;
class WorldTextBlock;

/// The dashboard's screens, dark while the engine is off and faded on and off with it: a material
/// slot of each 3D screen renderer (emission and main colour), an optional UI image, and 3D texts.
/// What the screens show (the speed and so on) is written by other components; this one only
/// darkens and lights them.
///
/// Each fade runs between its two fixed ends, from dark to lit (engine on) or from lit to dark
/// (engine off), whatever the screens show when it begins, over `fadeInDuration`: a brightness v
/// goes linearly from one end to the other. The main colours, the image and the texts blend
/// linearly from black to their lit colour by v; the emission is `screenColor` scaled by
/// LinearToGamma(v) and by `emissionIntensity`, so fully dark it is 0 in all four channels.
/// Black is (0, 0, 0, 1).
///
/// Fades of successive engine edges are never cancelled: while two run, both write every frame
/// and the later one started decides what shows, ending at its own end. A `fadeInDuration` of 0
/// or less runs no fade at all, so everything stays dark.
///
/// The screen slots are the renderers' own material copies, so other objects that use the same
/// material assets are left alone. A renderer that is missing, without an index in
/// `materialIndices` at its position, or whose index names no slot of it, is left alone.
class VellSpeedometerScreenFX : public SceneComponent {
    GARAGE_COMPONENT(VellSpeedometerScreenFX, SceneComponent);

public:
    /// The watched car; when not set, the controller on this object or its nearest ancestor,
    /// looked up once in the start step.
    Ref<VehicleController> car;
    /// The 3D screens' renderers.
    std::vector<Ref<SurfaceRenderer>> screenRenderers;
    /// For each renderer, at the same position, its screen's material slot.
    std::vector<int> materialIndices;
    /// The colour of a fully lit screen.
    Colour screenColor = Colour::White();
    /// Factor on the screens' emission.
    float emissionIntensity = 1.0f;
    /// An optional UI image faded like a screen.
    Ref<UiImage> screenUI;
    /// 3D texts faded with the screens.
    std::vector<Ref<WorldTextBlock>> texts;
    /// The colour of a fully lit text, before `textBrightness`.
    Colour textColor = Colour::White();
    /// Factor on `textColor`, all four channels.
    float textBrightness = 1.0f;
    /// Seconds of every fade, on and off.
    float fadeInDuration = 2.0f;

    /// The edge detector's own engine flag.
    bool engineRunning() const { return engineState_.engineRunning(); }

private:
    void OnStart() override;
    void OnFrame() override;

    /// The screen material of renderer i (its own copy), or null when it has none to fade.
    std::shared_ptr<SurfaceMaterial> ScreenMaterialOf(std::size_t i) const;
    /// Writes every element at brightness v (0 dark, 1 lit).
    void WriteBrightness(float v);
    /// Fades every element from the other end to `target` (1 lit, 0 dark).
    Routine FadeScreen(float target);

    EngineStateEdgeDetector engineState_;
    // One slot per renderer; held weakly, as the copies belong to their renderers.
    std::vector<std::weak_ptr<SurfaceMaterial>> screenMaterials_;
};
