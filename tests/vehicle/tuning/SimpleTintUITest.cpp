/*
 * Runs the tint control through frames of a test runtime and checks the slider, the percent label
 * and the stored preference. The fixture wires slider and label to the control before the first
 * frame; a test then adds a car, whose transparency the control must pick up in a frame step.
 * After that, a slider change must reach both label and store. The label shows opacity, so it runs
 * against the slider: 0.8 reads 20%.
 */
#include "vehicle/tuning/SimpleTintUI.h"

#include "platform/core/Scene.h"
#include "platform/render/SurfaceMaterial.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/CurrentMemoryStore.h"
#include "vehicle/tuning/CarWindowTint.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr float kFrame = 0.02f;

// The control with its slider (starting off a range it must reset) and label.
class SimpleTintUITest : public ::testing::Test {
protected:
    SimpleTintUITest() {
        // Neither 5 nor 3 fits the 0 to 1 range that the first test expects after one frame, so a
        // control that left the slider alone would fail there.
        slider.SetMaxValue(5.0f);
        slider.SetValue(3.0f);
        label.text = "--";
        control.transparencySlider = &slider;
        control.percentText = &label;
    }

    CarWindowTint& AddCar(const std::string& name) {
        SceneObject& car = CreateSceneObject(name);
        // The component is attached while the object is inactive, so its material list is filled
        // before the car becomes active.
        car.SetActive(false);
        CarWindowTint& tint = car.AttachComponent<CarWindowTint>();
        tint.windowMaterials = {glass};
        car.SetActive(true);
        return tint;
    }
    void Frame(int count = 1) { runtime.StepFrames(count, kFrame); }

    // Members are built from top to bottom, so the store and the runtime exist before the scene
    // objects below are created.
    CurrentMemoryStore store;
    Runtime runtime;
    std::shared_ptr<SurfaceMaterial> glass = std::make_shared<SurfaceMaterial>();
    SliderControl& slider = CreateSceneObject("TintSlider").AttachComponent<SliderControl>();
    TextLabel& label = CreateSceneObject("TintPercent").AttachComponent<TextLabel>();
    SimpleTintUI& control = CreateSceneObject("TintUI").AttachComponent<SimpleTintUI>();
};

TEST_F(SimpleTintUITest, FirstRunReadsFiftyPercentOnceTheCarIsFound) {
    CarWindowTint& car = AddCar("Car");
    Frame();
    EXPECT_EQ(slider.minValue(), 0.0f);
    EXPECT_EQ(slider.maxValue(), 1.0f);
    EXPECT_EQ(control.currentCar(), &car);
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(label.text, "50%");
    // Moving the slider onto the car's value applied and stored it once more.
    EXPECT_EQ(store->GetFloat("Tint_Car", -1.0f), 0.5f);
}

TEST_F(SimpleTintUITest, AStoredValueMovesTheSlider) {
    store->SetFloat("Tint_Car", 0.8f);
    AddCar("Car");
    Frame();
    EXPECT_EQ(slider.value(), 0.8f);
    EXPECT_EQ(label.text, "20%");
    // In binary, 1 - 0.8f is not exactly 0.2f, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(glass->colour().a, 0.2f);
}

struct PercentCase {
    std::string name;
    float transparency;
    std::string text;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// Test, and a second Test base would be ambiguous.
class SimpleTintPercentTest : public SimpleTintUITest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(SimpleTintPercentTest, TheLabelShowsTheOpacityRoundedHalvesToEven) {
    AddCar("Car");
    Frame();
    slider.SetValue(GetParam().transparency);
    // No frame runs in between, so the change must have been handled inside SetValue.
    EXPECT_EQ(label.text, GetParam().text);
    EXPECT_EQ(store->GetFloat("Tint_Car"), GetParam().transparency);
}

// 0.125 leaves 87.5, which goes up to the even 88, and 0.375 leaves 62.5, which goes down to the
// even 62. Both are exact in binary, so these are true halves.
INSTANTIATE_TEST_SUITE_P(Values, SimpleTintPercentTest,
                         ::testing::Values(PercentCase{"Opaque", 0.0f, "100%"}, PercentCase{"Clear", 1.0f, "0%"},
                                           PercentCase{"EightyFive", 0.15f, "85%"},
                                           PercentCase{"HalfUpToEven", 0.125f, "88%"},
                                           PercentCase{"HalfDownToEven", 0.375f, "62%"}),
                         [](const ::testing::TestParamInfo<PercentCase>& tested) { return tested.param.name; });

TEST_F(SimpleTintUITest, WithoutACarTheSliderMovesFreelyAndNothingIsStored) {
    Frame();
    slider.SetValue(0.9f);
    Frame();
    EXPECT_EQ(control.currentCar(), nullptr);
    EXPECT_EQ(label.text, "--");
    EXPECT_FALSE(glass->IsKeywordEnabled("_ALPHABLEND_ON"));
}

TEST_F(SimpleTintUITest, ACarCreatedAfterTheControlIsFoundInTheNextFrameStep) {
    store->SetFloat("Tint_Late", 0.25f);
    Frame(3);
    CarWindowTint& car = AddCar("Late");
    // Creating the car is not enough: the control picks it up in a frame step.
    EXPECT_EQ(control.currentCar(), nullptr);
    Frame();
    EXPECT_EQ(control.currentCar(), &car);
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(label.text, "75%");
}

TEST_F(SimpleTintUITest, TheControlMovesOnWhenItsCarIsGoneAndLeavesTheSliderWhenItIsGoneItself) {
    CarWindowTint& first = AddCar("First");
    Frame();
    DestroyObject(first.Object());
    store->SetFloat("Tint_Second", 0.7f);
    CarWindowTint& second = AddCar("Second");
    Frame(2);
    EXPECT_EQ(control.currentCar(), &second);
    EXPECT_EQ(label.text, "30%");

    DestroyObject(control.Object());
    Frame();
    slider.SetValue(0.1f); // heard by no one now
    // The slider now stands at 0.1, so a control that still listened would have changed this
    // value.
    EXPECT_EQ(second.transparency, 0.7f);
}

} // namespace
