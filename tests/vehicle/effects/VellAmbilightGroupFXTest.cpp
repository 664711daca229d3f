#include "vehicle/effects/VellAmbilightGroupFX.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/render/SurfaceMaterial.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/ColourExpectations.h"
#include "tests/support/ParkedController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Binary fractions, so that four frames make one fade exactly and no sum drifts.
constexpr float kFrame = 0.125f;
constexpr float kFade = 0.5f;
constexpr const char* kEmission = "_EmissionColor";

const Colour kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Colour kBlue{0.0f, 0.0f, 1.0f, 1.0f};

/// Red at 0 blending to blue at 1: the colour at p is (1 − p, 0, p, 1).
ColourGradient RedToBlue() {
    ColourGradient gradient;
    gradient.AddColourKey(kRed, 0.0f);
    gradient.AddColourKey(kBlue, 1.0f);
    return gradient;
}

std::shared_ptr<SurfaceMaterial> Material(const std::string& name, Colour emission) {
    auto material = std::make_shared<SurfaceMaterial>();
    material->name = name;
    material->SetColour(kEmission, emission);
    return material;
}

// A car with its cabin renderer (trim and light slots) and the light on a child, as the car
// templates carry them.
class VellAmbilightGroupFXTest : public ::testing::Test {
protected:
    VellAmbilightGroupFXTest() {
        cabin.SetSharedMaterials({trimAsset, lightAsset});
        light.ambilightGroup = {Entry(cabin, 1)};
        light.fadeInDuration = kFade;
        light.colorGradient = RedToBlue();
    }

    static VellAmbilightGroupFX::AmbilightEntry Entry(SurfaceRenderer& renderer, int index) {
        VellAmbilightGroupFX::AmbilightEntry entry;
        entry.renderer = &renderer;
        entry.materialIndex = index;
        return entry;
    }

    SurfaceRenderer& AddRenderer(const std::string& name) {
        return CreateSceneObject(name, &carObject.Node()).AttachComponent<SurfaceRenderer>();
    }

    Colour Emission() const { return cabin.DrawnMaterial(1)->GetColour(kEmission); }
    void Frame(int count = 1) { runtime.StepFrames(count, kFrame); }
    void Engine(bool running) {
        car.engineRunning = running;
        Frame();
    }
    /// The gradient's colour where the cycle position puts it, as the cycle writes it.
    Colour CycleColour(float timer) const {
        const float r = timer - std::floor(timer / 2.0f) * 2.0f;
        return light.colorGradient.Evaluate(1.0f - std::fabs(r - 1.0f)) * light.emissionIntensity;
    }

    Runtime runtime;
    LogCapture log;
    SceneObject& carObject = CreateSceneObject("Car");
    VehicleController& car = AttachParkedController(carObject);
    std::shared_ptr<SurfaceMaterial> trimAsset = Material("CabinInterior", Colour::Black());
    std::shared_ptr<SurfaceMaterial> lightAsset = Material("CabinAmbientLight", Colour{0.3f, 0.3f, 0.3f, 1.0f});
    SurfaceRenderer& cabin = AddRenderer("Interior");
    VellAmbilightGroupFX& light = CreateSceneObject("AmbientLight", &carObject.Node()).AttachComponent<VellAmbilightGroupFX>();
};

TEST_F(VellAmbilightGroupFXTest, StartStepDarkensTheRenderersOwnCopyOnly) {
    SurfaceRenderer& other = AddRenderer("OtherCabin");
    other.SetSharedMaterials({lightAsset});
    Frame();

    EXPECT_EQ(light.car, &car); // found in the parents
    ASSERT_TRUE(cabin.HasOwnMaterials());
    ExpectColourNear(Emission(), Colour::Black());
    EXPECT_TRUE(cabin.DrawnMaterial(1)->IsKeywordEnabled("_EMISSION"));
    // The asset and another renderer drawing it are left as they were.
    ExpectColourNear(lightAsset->GetColour(kEmission), Colour{0.3f, 0.3f, 0.3f, 1.0f});
    EXPECT_FALSE(lightAsset->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(other.DrawnMaterial(0), lightAsset.get());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VellAmbilightGroupFXTest, FadesInThroughTheGammaCurveThenCycles) {
    light.emissionIntensity = 2.0f;
    Frame();
    Engine(true);
    // The brightness fraction goes through the gamma curve; all four channels scale, alpha included.
    ExpectColourNear(Emission(), kRed * LinearToGamma(0.25f) * 2.0f);
    Frame();
    ExpectColourNear(Emission(), kRed * LinearToGamma(0.5f) * 2.0f);
    Frame(2);
    ExpectColourNear(Emission(), kRed * 2.0f);
    // The fade is over: the cycle starts in the same frame, at the gradient's start.
    Frame();
    EXPECT_FLOAT_EQ(light.timer(), kFrame);
    ExpectColourNear(Emission(), CycleColour(kFrame));
}

TEST_F(VellAmbilightGroupFXTest, CycleRunsThroughTheGradientAndBack) {
    light.fadeInDuration = 0.0f; // straight to the cycle
    Frame();
    Engine(true);
    struct Point {
        int frame; // frames since the switch-on, counting it
        Colour colour;
    };
    // At 1 per second: blue after 1 s, red again after 2 s, a quarter of the way after 2.25 s.
    const Point points[] = {{8, kBlue}, {12, Colour{0.5f, 0.0f, 0.5f, 1.0f}}, {16, kRed}, {18, Colour{0.75f, 0.0f, 0.25f, 1.0f}}};
    int frame = 1;
    for (const Point& point : points) {
        Frame(point.frame - frame);
        frame = point.frame;
        ExpectColourNear(Emission(), point.colour, 1e-5f);
    }
}

TEST_F(VellAmbilightGroupFXTest, AtSpeedZeroTheCycleHoldsOneColour) {
    light.colorChangeSpeed = 0.0f;
    Frame();
    Engine(true);
    Frame(20);
    EXPECT_EQ(light.timer(), 0.0f);
    ExpectColourNear(Emission(), kRed);
}

TEST_F(VellAmbilightGroupFXTest, SwitchOffMidCycleJumpsToTheStartColourAndFadesToNothing) {
    Frame();
    Engine(true);
    Frame(11); // into the cycle, well away from red
    ASSERT_LT(Emission().r, 0.9f);

    Engine(false);
    ExpectColourNear(Emission(), kRed * LinearToGamma(0.75f));
    Frame(3);
    ExpectColourNear(Emission(), Colour::Clear()); // all four channels 0
    const float timer = light.timer();
    Frame(5);
    ExpectColourNear(Emission(), Colour::Clear());
    EXPECT_EQ(light.timer(), timer); // the cycle ended at its next step
}

TEST_F(VellAmbilightGroupFXTest, TheNextCycleCarriesOnFromWhereTheLastStopped) {
    Frame();
    Engine(true);
    Frame(5); // two cycle steps
    Engine(false);
    Frame(5);
    const float stoppedAt = light.timer();
    ASSERT_FLOAT_EQ(stoppedAt, 2.0f * kFrame);

    Engine(true);
    Frame(4);
    EXPECT_FLOAT_EQ(light.timer(), stoppedAt + kFrame);
}

struct NoFadeCase {
    std::string name;
    float fadeInDuration;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const NoFadeCase& c, std::ostream* out) { *out << c.name; }

class VellAmbilightNoFadeTest : public VellAmbilightGroupFXTest, public ::testing::WithParamInterface<NoFadeCase> {};

TEST_P(VellAmbilightNoFadeTest, SwitchOnCyclesAtOnceAndSwitchOffKeepsTheLastColour) {
    light.fadeInDuration = GetParam().fadeInDuration;
    Frame();
    Engine(true);
    EXPECT_FLOAT_EQ(light.timer(), kFrame);
    ExpectColourNear(Emission(), CycleColour(kFrame));
    Frame(3);
    const Colour last = Emission();

    Engine(false);
    Frame(4);
    ExpectColourNear(Emission(), last);
}

INSTANTIATE_TEST_SUITE_P(Durations, VellAmbilightNoFadeTest,
                         ::testing::Values(NoFadeCase{"Zero", 0.0f}, NoFadeCase{"Negative", -1.0f}),
                         [](const ::testing::TestParamInfo<NoFadeCase>& tested) { return tested.param.name; });

TEST_F(VellAmbilightGroupFXTest, SwitchOffDuringTheFadeInEndsDark) {
    Frame();
    Engine(true);
    Engine(false);
    // Both fades write; the fade-in, stepping later in the frame, sets what shows.
    ExpectColourNear(Emission(), kRed * LinearToGamma(0.5f));
    Frame(3);
    // The fade-in has started its cycle, which ended at once; the fade-out's last step wrote 0.
    ExpectColourNear(Emission(), Colour::Clear());
    Frame(4);
    ExpectColourNear(Emission(), Colour::Clear());
    EXPECT_EQ(light.timer(), 0.0f);
}

TEST_F(VellAmbilightGroupFXTest, SwitchOnDuringTheFadeOutEndsCycling) {
    Frame();
    Engine(true);
    Frame(6);
    Engine(false);
    Engine(true);
    Frame(4);
    const float timer = light.timer();
    Frame();
    EXPECT_FLOAT_EQ(light.timer(), timer + kFrame);
    ExpectColourNear(Emission(), CycleColour(light.timer()));
}

TEST_F(VellAmbilightGroupFXTest, OnOffOnWithinOneFadeRunsTwoCyclesUntilTheNextSwitchOff) {
    Frame();
    Engine(true);
    Engine(false);
    Engine(true);
    Frame(6); // both fade-ins are over
    const float timer = light.timer();
    Frame();
    EXPECT_FLOAT_EQ(light.timer(), timer + 2.0f * kFrame);

    Engine(false);
    const float stopped = light.timer();
    Frame(6);
    EXPECT_EQ(light.timer(), stopped);
    ExpectColourNear(Emission(), Colour::Clear());
}

TEST_F(VellAmbilightGroupFXTest, ACarSpawnedRunningFadesInFromTheFirstFrame) {
    car.engineRunning = true;
    Frame();
    EXPECT_TRUE(light.engineRunning());
    ExpectColourNear(Emission(), kRed * LinearToGamma(0.25f));
}

TEST_F(VellAmbilightGroupFXTest, WithoutACarTheLightStaysBlackAndNothingIsLogged) {
    SceneObject& elsewhere = CreateSceneObject("Elsewhere");
    VellAmbilightGroupFX& loose = elsewhere.AttachComponent<VellAmbilightGroupFX>();
    loose.ambilightGroup = {Entry(cabin, 1)};
    light.ambilightGroup.clear();
    car.engineRunning = true;
    Frame(10);
    ExpectColourNear(Emission(), Colour::Black());
    EXPECT_FALSE(loose.engineRunning());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VellAmbilightGroupFXTest, AnEmptyGroupWritesNothingButTheEdgesStillStartTheirRoutines) {
    light.ambilightGroup.clear();
    Frame();
    Engine(true);
    EXPECT_FALSE(cabin.HasOwnMaterials());
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VellAmbilightGroupFXTest, UnusableEntriesAreSkippedAndAnIndexOutsideTheMaterialsIsReportedOnce) {
    // An entry without a renderer is skipped without a word.
    light.ambilightGroup = {Entry(cabin, 2), Entry(cabin, -1), VellAmbilightGroupFX::AmbilightEntry{}, Entry(cabin, 1)};
    Frame();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[AmbilightFX] Материал с индексом 2 не найден у Interior",
                                                    "[AmbilightFX] Материал с индексом -1 не найден у Interior"}));
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);

    Engine(true);
    Frame(3);
    ExpectColourNear(Emission(), kRed); // the good entry is lit all the same
    EXPECT_EQ(log.Entries().size(), 2u);
}

} // namespace
