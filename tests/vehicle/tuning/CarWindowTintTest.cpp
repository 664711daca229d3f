/*
 * Checks how CarWindowTint turns a transparency into the look of its glass materials and keeps it
 * in the preferences store under a key made from the car's name. Activating the car loads that
 * entry if there is one and writes an alpha of 1 - transparency into the materials, without
 * waiting for a frame. SetTransparency clamps to 0..1, applies and stores, whereas the application
 * at activation stores nothing.
 */
#include "vehicle/tuning/CarWindowTint.h"

#include "platform/core/Scene.h"
#include "platform/render/SurfaceMaterial.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "tests/support/ColourExpectations.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

std::shared_ptr<SurfaceMaterial> Glass(const std::string& name) {
    auto material = std::make_shared<SurfaceMaterial>();
    material->name = name;
    material->SetColour(Colour{0.1f, 0.2f, 0.3f, 1.0f});
    // Differs from the mode ExpectTinted wants, so untouched glass fails even where the expected
    // alpha is 1.
    material->SetFloat("_Mode", 0.0f);
    return material;
}

class CarWindowTintTest : public ::testing::Test {
protected:
    /// A car object carrying a tint of these windows, created the way a scene or a spawn creates it:
    /// configured first, then activated.
    CarWindowTint& AddCar(const std::string& name, std::shared_ptr<SurfaceMaterial> windows) {
        SceneObject& car = CreateSceneObject(name);
        // The tint acts on activation, so its materials have to be in place by then.
        car.SetActive(false);
        CarWindowTint& tint = car.AttachComponent<CarWindowTint>();
        // The null slot comes first, so it must be passed over without keeping the glass behind it
        // from being tinted.
        tint.windowMaterials = {nullptr, std::move(windows)};
        car.SetActive(true);
        return tint;
    }

    static void ExpectTinted(const SurfaceMaterial& glass, float alpha) {
        // Red, green and blue must keep the values from Glass; the tint moves the alpha alone.
        ExpectColourNear(glass.colour(), Colour{0.1f, 0.2f, 0.3f, alpha});
        EXPECT_EQ(glass.GetFloat("_Mode"), 2.0f);
        EXPECT_TRUE(glass.IsKeywordEnabled("_ALPHABLEND_ON"));
        EXPECT_EQ(glass.renderQueue, 3000);
    }

    CurrentMemoryStore store;
    Runtime runtime;
    std::shared_ptr<SurfaceMaterial> glass = Glass("CarWindowGlass");
};

TEST_F(CarWindowTintTest, FirstRunAppliesTheConfiguredTransparencyWithoutStoringIt) {
    CarWindowTint& tint = AddCar("Car", glass);
    EXPECT_EQ(tint.carID(), "Tint_Car");
    ExpectTinted(*glass, 0.5f);
    EXPECT_FALSE(store->Contains("Tint_Car"));
}

TEST_F(CarWindowTintTest, AStoredTransparencyIsRestoredAtCreation) {
    // Written before AddCar, because the entry is read during activation; 0.8 gives an alpha of
    // 0.2.
    store->SetFloat("Tint_Car", 0.8f);
    CarWindowTint& tint = AddCar("Car", glass);
    EXPECT_EQ(tint.transparency, 0.8f);
    ExpectTinted(*glass, 1.0f - 0.8f);
}

struct SetCase {
    std::string name;
    float value;
    // The value after clamping: 1.7 becomes 1 and leaves an alpha of 0, -0.2 becomes 0 and leaves
    // an alpha of 1.
    float applied;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

class CarWindowTintSetTest : public CarWindowTintTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(CarWindowTintSetTest, SetTransparencyClampsAppliesAndStores) {
    const SetCase& c = GetParam();
    CarWindowTint& tint = AddCar("Car", glass);
    tint.SetTransparency(c.value);
    EXPECT_EQ(tint.transparency, c.applied);
    ExpectTinted(*glass, 1.0f - c.applied);
    EXPECT_EQ(store->KindOf("Tint_Car"), PreferencesStore::EntryKind::Float);
    EXPECT_EQ(store->GetFloat("Tint_Car"), c.applied);
}

INSTANTIATE_TEST_SUITE_P(Values, CarWindowTintSetTest,
                         ::testing::Values(SetCase{"Inside", 0.25f, 0.25f}, SetCase{"AboveOne", 1.7f, 1.0f},
                                           SetCase{"BelowZero", -0.2f, 0.0f}),
                         [](const ::testing::TestParamInfo<SetCase>& tested) { return tested.param.name; });

TEST_F(CarWindowTintTest, CarsSharingAWindowMaterialShowTheSameTint) {
    CarWindowTint& first = AddCar("First", glass);
    // Activating this car writes its default of 0.5 into the shared glass. The later call on the
    // first car replaces that, so the last writer decides the look.
    AddCar("Second", glass);
    first.SetTransparency(0.9f);
    ExpectTinted(*glass, 1.0f - 0.9f);
    EXPECT_FALSE(store->Contains("Tint_Second"));
}

TEST_F(CarWindowTintTest, CarObjectsOfTheSameNameShareOneEntry) {
    AddCar("Car", glass).SetTransparency(0.3f);
    // A separate material, so the 0.3 can reach the twin only through the entry "Tint_Car".
    std::shared_ptr<SurfaceMaterial> otherGlass = Glass("OtherGlass");
    CarWindowTint& twin = AddCar("Car", otherGlass);
    EXPECT_EQ(twin.transparency, 0.3f);
    ExpectTinted(*otherGlass, 1.0f - 0.3f);
}

} // namespace
