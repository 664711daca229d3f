/*
 * Covers the component that opens links: its single registered instance, the operations scenes can
 * call by name, and the passing of URLs to the opener. The first launcher attached becomes the
 * instance and keeps that place until its object is destroyed. The URL test replaces the real
 * opener with a recorder, so it compares recorded requests.
 */
#include "shell/menus/LaunchURLWebGL.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "tests/support/RecordingOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Pelmor::LaunchURLWebGL::LaunchURLWebGL;

TEST(LaunchURLWebGLTest, ASecondLauncherRemovesItsWholeObjectAndTheFirstStaysRegistered) {
    Runtime runtime;
    SceneObject& first = CreateSceneObject("Links");
    LaunchURLWebGL& launcher = first.AttachComponent<LaunchURLWebGL>();
    EXPECT_EQ(LaunchURLWebGL::instance().Get(), &launcher);

    SceneObject& second = CreateSceneObject("More Links");
    second.AttachComponent<VehicleCatalogue>(); // whatever else the object carries goes too
    second.AttachComponent<LaunchURLWebGL>();
    // The object is marked as destroyed during the attach itself, but the lookup by path is made
    // after a step, when the removal has been carried out.
    EXPECT_TRUE(second.IsDestroyed());
    runtime.Step(0.02f);
    EXPECT_EQ(World::Current().FindObjectByPath("More Links", true), nullptr);
    EXPECT_EQ(LaunchURLWebGL::instance().Get(), &launcher);

    DestroyObject(first);
    runtime.Step(0.02f);
    // The registration does not outlast its object, which lets the launcher created next take the
    // place.
    EXPECT_FALSE(IsAlive(LaunchURLWebGL::instance()));
    LaunchURLWebGL& next = CreateSceneObject("Links").AttachComponent<LaunchURLWebGL>();
    EXPECT_EQ(LaunchURLWebGL::instance().Get(), &next);
}

TEST(LaunchURLWebGLTest, TheOperationsAreRegisteredUnderTheirSceneNames) {
    const TypeInfo& type = LaunchURLWebGL::StaticType();
    EXPECT_EQ(type.name, "LaunchURLWebGL");
    // Operations are looked up by these exact strings, so renaming one breaks the scenes that use
    // it. Each takes a single string.
    for (const char* name : {"launchURLSelf", "launchURLBlank", "OpenURL"}) {
        const OperationInfo* operation = type.FindOperation(name);
        ASSERT_NE(operation, nullptr) << name;
        EXPECT_EQ(operation->arguments, std::vector<OperationArgKind>{OperationArgKind::String});
    }
}

TEST(LaunchURLWebGLTest, EveryOperationHandsTheUrlAsItIsToTheOpenerWhichRefusesOthers) {
    RecordingOpener opener;
    Runtime runtime;
    LaunchURLWebGL& launcher = CreateSceneObject("Links").AttachComponent<LaunchURLWebGL>();
    launcher.launchURLSelf("https://garage.example.com/a b");
    launcher.launchURLBlank("http://garage.example.com/?q=$(id)");
    launcher.OpenURL("mailto:support@garage.example.com");
    // Capturing starts after the three accepted calls, so the single entry belongs to the refused
    // "file:" URL, which is also missing from the recorded list.
    LogCapture log;
    launcher.OpenURL("file:///etc/passwd");
    EXPECT_EQ(log.Entries().size(), 1u);
    // Openers run side by side, so they may record in any order.
    EXPECT_THAT(opener.Opened(),
                ::testing::UnorderedElementsAre("1|https://garage.example.com/a b", "1|http://garage.example.com/?q=$(id)",
                                                "1|mailto:support@garage.example.com"));
}

} // namespace
