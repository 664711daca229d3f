/*
 * Tests how CR_Singleton picks or makes the one manager of a type, using a small probe component.
 * Instance() returns a kept manager, else the first active one in the scene, else a new one on an
 * object named after the type. The tests place active, inactive and destroyed managers before
 * calling it, and compare addresses to see which one came back.
 */
#include "Creator/Scripts/CR_Singleton.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

namespace {

// A manager that, like the creator's, may reach its own instance while it is being created.
class ProbeManager : public CR_Singleton<ProbeManager> {
    GARAGE_COMPONENT(ProbeManager, SceneComponent);

public:
    // Holds the address that Instance() gave during OnCreate, and stays null if OnCreate never
    // ran.
    ProbeManager* seenAtCreation = nullptr;

private:
    // Runs while the manager is still being attached. If Instance() did not know it yet, this call
    // would make a second manager, and so on without end.
    void OnCreate() override { seenAtCreation = &Instance(); }
};
void ProbeManager::Describe(TypeBuilder<ProbeManager>&) {}
GARAGE_REGISTER_COMPONENT(ProbeManager)

class CR_SingletonTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test shares its Runtime with another.
    Runtime runtime;
};

TEST_F(CR_SingletonTest, AReadInASceneWithoutOneMakesANamedManagerAndKeepsIt) {
    ProbeManager& made = ProbeManager::Instance();
    EXPECT_EQ(made.Object().name, "ProbeManager");
    EXPECT_TRUE(made.Object().activeInHierarchy());
    EXPECT_EQ(made.seenAtCreation, &made) << "a nested read during creation finds the one being made";
    EXPECT_EQ(&ProbeManager::Instance(), &made);
    EXPECT_EQ(FindAllInScene<ProbeManager>().size(), 1u);
}

TEST_F(CR_SingletonTest, TheFirstActiveManagerOfTheSceneIsFoundAndAnInactiveOneIsNot) {
    // The inactive manager comes first on purpose: a search that ignored the active state would
    // return it instead of "Placed".
    SceneObject& sleeping = CreateSceneObject("Sleeping");
    sleeping.SetActive(false);
    sleeping.AttachComponent<ProbeManager>();
    ProbeManager& placed = CreateSceneObject("Placed").AttachComponent<ProbeManager>();
    CreateSceneObject("Later").AttachComponent<ProbeManager>();
    EXPECT_EQ(&ProbeManager::Instance(), &placed);
}

TEST_F(CR_SingletonTest, AnInactiveManagerIsPassedOverForANewActiveOne) {
    SceneObject& sleeping = CreateSceneObject("Sleeping");
    sleeping.SetActive(false);
    ProbeManager& inactive = sleeping.AttachComponent<ProbeManager>();
    ProbeManager& found = ProbeManager::Instance();
    EXPECT_NE(&found, &inactive);
    EXPECT_EQ(found.Object().name, "ProbeManager");
}

TEST_F(CR_SingletonTest, AfterItsObjectIsRemovedAnotherActiveOneOrANewOneTakesOver) {
    ProbeManager& first = CreateSceneObject("First").AttachComponent<ProbeManager>();
    ProbeManager& second = CreateSceneObject("Second").AttachComponent<ProbeManager>();
    ASSERT_EQ(&ProbeManager::Instance(), &first);
    DestroyObject(first.Object());
    // The frame step lets the removal take effect before Instance() is asked again.
    runtime.Step(0.02f);
    EXPECT_EQ(&ProbeManager::Instance(), &second);

    DestroyObject(second.Object());
    runtime.Step(0.02f);
    ProbeManager& made = ProbeManager::Instance();
    EXPECT_EQ(made.Object().name, "ProbeManager");
    // One manager in total: the two destroyed ones are gone and the replacement was made once.
    EXPECT_EQ(FindAllInScene<ProbeManager>().size(), 1u);
}

} // namespace
