/*
 * Checks how dashboard screens, a UI image and 3D texts fade between dark and lit as the car's
 * engine is switched. The component sits below the car, finds it there and darkens everything in
 * its start step; each edge of the engine flag then begins a fade that moves on once per frame.
 * Fades do not cancel each other, so much of this is about which one decides when they overlap.
 * Expected colours are computed from a brightness between 0 and 1 and compared on the materials
 * the renderers actually draw.
 */
#include "vehicle/instruments/VellSpeedometerScreenFX.h"

#include "platform/core/Scene.h"
#include "platform/render/SurfaceMaterial.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WorldTextBlock.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/ColourExpectations.h"
#include "tests/support/ParkedController.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Binary fractions, so that four frames make one fade exactly.
constexpr float kFrame = 0.125f;
constexpr const char* kEmission = "_EmissionColor";
// The channels all differ, so a mixed-up channel would show in the comparisons.
const Colour kScreen{0.2f, 0.6f, 1.0f, 0.8f};

std::shared_ptr<SurfaceMaterial> LitScreen() {
    auto material = std::make_shared<SurfaceMaterial>();
    material->name = "DashboardScreen";
    // White is neither the dark nor the lit colour of a screen, so a material that was never
    // touched can be told from one that was.
    material->SetColour(Colour::White());
    material->SetColour(kEmission, Colour::White());
    return material;
}

// A dashboard of two screen renderers (the first with its screen in slot 1), a UI image and two
// 3D texts, with the fade on a child of the car.
class VellSpeedometerScreenFXTest : public ::testing::Test {
protected:
    VellSpeedometerScreenFXTest() {
        dashboard.SetSharedMaterials({frameAsset, screenAsset});
        multimedia.SetSharedMaterials({screenAsset});
        screens.screenRenderers = {&dashboard, &multimedia};
        // Paired with screenRenderers by position: slot 1 of the dashboard, slot 0 of the
        // multimedia renderer.
        screens.materialIndices = {1, 0};
        screens.screenColor = kScreen;
        screens.emissionIntensity = 2.0f;
        screens.screenUI = &image;
        // The empty entry in the middle must be skipped without losing the text after it.
        screens.texts = {&speedText, nullptr, &gearText};
        screens.textBrightness = 0.5f;
        // Four frames of 0.125 s, so each frame moves the brightness by 0.25.
        screens.fadeInDuration = 0.5f;
    }

    template <class T>
    T& Attach(const std::string& name) {
        return CreateSceneObject(name, &carObject.Node()).AttachComponent<T>();
    }
    SurfaceMaterial& Screen(SurfaceRenderer& renderer, std::size_t slot) { return *renderer.DrawnMaterial(slot); }
    void Frame(int count = 1) { runtime.StepFrames(count, kFrame); }
    // The step is part of the switch, so the new fade has already moved once on return: after
    // Engine(true) from dark the brightness is 0.25.
    void Engine(bool running) {
        car.engineRunning = running;
        Frame();
    }

    /// Every element shows brightness v.
    void ExpectBrightness(float v) {
        // A straight blend from black: at v = 0.5 the red channel is 0.1 and the green 0.3.
        const Colour lit = Colour::Black() + (kScreen - Colour::Black()) * v;
        for (SurfaceMaterial* screen : {&Screen(dashboard, 1), &Screen(multimedia, 0)}) {
            // Emission is the screen colour scaled by the gamma value of v and by the intensity of
            // 2, not a blend from black. At v = 0 all four channels are therefore 0.
            ExpectColourNear(screen->GetColour(kEmission), kScreen * LinearToGamma(v) * 2.0f);
            ExpectColourNear(screen->colour(), lit);
        }
        ExpectColourNear(image.colour, lit);
        const Colour text = Colour::Black() + (Colour{0.5f, 0.5f, 0.5f, 0.5f} - Colour::Black()) * v;
        ExpectColourNear(speedText.colour, text);
        ExpectColourNear(gearText.colour, text);
    }
    void ExpectDark() {
        for (SurfaceMaterial* screen : {&Screen(dashboard, 1), &Screen(multimedia, 0)}) {
            // The start step sets the emission to black, while a finished fade-off ends at zero in
            // all four channels; ExpectBrightness(0) checks the latter.
            ExpectColourNear(screen->GetColour(kEmission), Colour::Black());
            ExpectColourNear(screen->colour(), Colour::Black());
        }
        ExpectColourNear(image.colour, Colour::Black());
        ExpectColourNear(speedText.colour, Colour::Black());
    }

    // Initialisation follows this order: the runtime first, then the car object, since Attach
    // places the other objects below it.
    Runtime runtime;
    SceneObject& carObject = CreateSceneObject("Car");
    VehicleController& car = AttachParkedController(carObject);
    std::shared_ptr<SurfaceMaterial> frameAsset = LitScreen();
    std::shared_ptr<SurfaceMaterial> screenAsset = LitScreen();
    SurfaceRenderer& dashboard = Attach<SurfaceRenderer>("Dashboard");
    SurfaceRenderer& multimedia = Attach<SurfaceRenderer>("Multimedia");
    UiImage& image = Attach<UiImage>("ScreenImage");
    WorldTextBlock& speedText = Attach<WorldTextBlock>("SpeedText3D");
    WorldTextBlock& gearText = Attach<WorldTextBlock>("GearText3D");
    VellSpeedometerScreenFX& screens = Attach<VellSpeedometerScreenFX>("ScreenFX");
};

TEST_F(VellSpeedometerScreenFXTest, StartStepDarkensEveryElementOnTheRenderersOwnCopies) {
    Frame();
    // The test never sets this reference; it was found among the parents.
    EXPECT_EQ(screens.car, &car);
    ExpectDark();
    EXPECT_TRUE(Screen(dashboard, 1).IsKeywordEnabled("_EMISSION"));
    // The shared asset and the renderer's other slot are untouched.
    ExpectColourNear(screenAsset->GetColour(kEmission), Colour::White());
    ExpectColourNear(Screen(dashboard, 0).colour(), Colour::White());
}

TEST_F(VellSpeedometerScreenFXTest, FadesOnAndOffBetweenTheTwoEnds) {
    Frame();
    Engine(true);
    ExpectBrightness(0.25f);
    Frame();
    ExpectBrightness(0.5f);
    Frame(2);
    // Lit exactly: texts at textColor × textBrightness, (0.5, 0.5, 0.5, 0.5).
    ExpectBrightness(1.0f);
    ExpectColourNear(speedText.colour, Colour{0.5f, 0.5f, 0.5f, 0.5f});
    // Further frames with the engine still running must not start the fade again.
    Frame(3);
    ExpectBrightness(1.0f);

    Engine(false);
    ExpectBrightness(0.75f);
    Frame(3);
    // Dark again, the emission 0 in all four channels.
    ExpectBrightness(0.0f);
    ExpectColourNear(Screen(dashboard, 1).GetColour(kEmission), Colour::Clear());
}

TEST_F(VellSpeedometerScreenFXTest, SwitchOffHalfwayThroughTheFadeOnEndsDarkOneFadeLater) {
    Frame();
    Engine(true);
    Frame();
    Engine(false);
    // The switch-off fade starts near full brightness; both fades are at 0.75 in this frame.
    ExpectBrightness(0.75f);
    Frame();
    ExpectBrightness(0.5f); // the switch-off fade steps later and decides
    Frame(2);
    ExpectBrightness(0.0f); // fadeInDuration after the switch-off
    Frame(4);
    ExpectBrightness(0.0f);
}

struct OverlapCase {
    std::string name;
    // One entry is one frame, so entries that repeat the previous value only let time pass.
    std::vector<bool> engine; // the car's flag, frame by frame
    float settled;            // the brightness once every fade is over
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class VellScreenOverlapTest : public VellSpeedometerScreenFXTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(VellScreenOverlapTest, TheLaterEdgeDecidesWhereOverlappingFadesEnd) {
    Frame();
    for (bool running : GetParam().engine) {
        Engine(running);
    }
    // Eight frames are two whole fades, enough for each fade still running to end. The one begun
    // last also finishes last and leaves its value.
    Frame(8);
    ExpectBrightness(GetParam().settled);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, VellScreenOverlapTest,
    ::testing::Values(OverlapCase{"OffDuringTheFadeOn", {true, false}, 0.0f},
                      OverlapCase{"OnDuringTheFadeOff", {true, true, true, true, true, false, true}, 1.0f},
                      OverlapCase{"OnOffOnWithinOneFade", {true, false, true}, 1.0f}),
    [](const ::testing::TestParamInfo<OverlapCase>& tested) { return tested.param.name; });

TEST_F(VellSpeedometerScreenFXTest, ACarSpawnedRunningFadesOnFromTheFirstFrame) {
    car.engineRunning = true;
    Frame();
    // Darkening and the first fade step fall into the same frame, in that order, so the result is
    // a quarter and not black.
    ExpectBrightness(0.25f);
    Frame(3);
    ExpectBrightness(1.0f);
}

struct ConfigurationCase {
    std::string name;
    // Runs before the first frame, because the start step is where the renderers and slots are
    // taken up.
    std::function<void(VellSpeedometerScreenFX&)> configure;
    bool dashboardFades;
    bool multimediaFades;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ConfigurationCase& c, std::ostream* out) { *out << c.name; }

class VellScreenConfigurationTest : public VellSpeedometerScreenFXTest,
                                    public ::testing::WithParamInterface<ConfigurationCase> {};

TEST_P(VellScreenConfigurationTest, RenderersWithoutAUsableSlotAreLeftAloneWhileTheRestFades) {
    const ConfigurationCase& c = GetParam();
    c.configure(screens);
    Frame();
    Engine(true);
    Frame(3);
    // A renderer that is skipped gets no copies and goes on drawing the shared asset.
    EXPECT_EQ(dashboard.HasOwnMaterials(), c.dashboardFades);
    EXPECT_EQ(multimedia.HasOwnMaterials(), c.multimediaFades);
    for (auto [renderer, slot, fades] : {std::tuple{&dashboard, 1u, c.dashboardFades}, std::tuple{&multimedia, 0u, c.multimediaFades}}) {
        // At full brightness the emission is twice the screen colour; a skipped renderer still
        // shows the asset's white.
        ExpectColourNear(Screen(*renderer, slot).GetColour(kEmission), fades ? kScreen * 2.0f : Colour::White());
    }
    // The image and the texts fade in any case.
    ExpectColourNear(image.colour, kScreen);
    ExpectColourNear(gearText.colour, Colour{0.5f, 0.5f, 0.5f, 0.5f});
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, VellScreenConfigurationTest,
    ::testing::Values(
        ConfigurationCase{"Both", [](VellSpeedometerScreenFX&) {}, true, true},
        ConfigurationCase{"NoRenderers", [](VellSpeedometerScreenFX& s) { s.screenRenderers.clear(); }, false, false},
        ConfigurationCase{"ShortIndexList", [](VellSpeedometerScreenFX& s) { s.materialIndices = {1}; }, true, false},
        ConfigurationCase{"IndexPastTheSlots", [](VellSpeedometerScreenFX& s) { s.materialIndices = {2, 0}; }, false, true},
        ConfigurationCase{"NegativeIndex", [](VellSpeedometerScreenFX& s) { s.materialIndices = {1, -1}; }, true, false},
        ConfigurationCase{"MissingRenderer", [](VellSpeedometerScreenFX& s) { s.screenRenderers[0] = nullptr; }, false, true}),
    [](const ::testing::TestParamInfo<ConfigurationCase>& tested) { return tested.param.name; });

struct NoFadeCase {
    std::string name;
    float fadeInDuration;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const NoFadeCase& c, std::ostream* out) { *out << c.name; }

class VellScreenNoFadeTest : public VellSpeedometerScreenFXTest, public ::testing::WithParamInterface<NoFadeCase> {};

TEST_P(VellScreenNoFadeTest, WithoutAFadeLengthEverythingStaysDark) {
    // A duration of zero or less does not light the screens at once: after six running frames they
    // are still as the start step left them.
    screens.fadeInDuration = GetParam().fadeInDuration;
    Frame();
    Engine(true);
    Frame(5);
    ExpectDark();
}

INSTANTIATE_TEST_SUITE_P(Durations, VellScreenNoFadeTest,
                         ::testing::Values(NoFadeCase{"Zero", 0.0f}, NoFadeCase{"Negative", -1.0f}),
                         [](const ::testing::TestParamInfo<NoFadeCase>& tested) { return tested.param.name; });

TEST_F(VellSpeedometerScreenFXTest, WithoutACarTheScreensStayDark) {
    SceneObject& elsewhere = CreateSceneObject("Elsewhere");
    VellSpeedometerScreenFX& loose = elsewhere.AttachComponent<VellSpeedometerScreenFX>();
    // The loose component shares all elements with the fixture's own one, which is disabled before
    // the first step so that it cannot light them.
    loose.screenRenderers = screens.screenRenderers;
    loose.materialIndices = screens.materialIndices;
    loose.screenUI = &image;
    loose.texts = screens.texts;
    screens.SetEnabled(false);
    car.engineRunning = true;
    Frame(6);
    // The running car is not a parent of the loose component, so it finds none, yet its start step
    // has darkened everything.
    ExpectDark();
}

} // namespace
