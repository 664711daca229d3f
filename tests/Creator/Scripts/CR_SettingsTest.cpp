/*
 * Checks how the creator's two shared assets, the settings and the object catalogue, are found by
 * name, read from a game data folder and kept. Each test builds its own Runtime, opens a folder
 * through GameData and then asks the Instance() functions for the asset. The folder is either a
 * temporary one filled with small JSON files or the game's real data. Since the assets are read on
 * request, files have to be written before the Instance() or LoadAsset() call that should see
 * them.
 */
#include "Creator/Scripts/CR_Settings.h"

#include "Creator/Scripts/CR_CreatorObjects.h"
#include "Creator/Scripts/CR_Object.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CollisionShape.h"
#include "platform/data/GameData.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "tests/Creator/Scripts/CreatorData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CR_SettingsTest, TheSettingsAreLoadedByNameOnceAndKept) {
    Runtime runtime;
    // The second argument ends up as the mobileController value read back below.
    CreatorData data(runtime, true);
    const auto settings = CR_Settings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->mobileController);
    EXPECT_EQ(settings->objectLayer, "CR_Object");
    // Comparing pointers shows that the second call hands back the kept object and not an equal
    // copy loaded anew.
    EXPECT_EQ(CR_Settings::Instance(), settings);
    EXPECT_TRUE(CR_Settings::MobileController());
}

TEST(CR_SettingsTest, WithoutTheAssetThereAreNoSettingsAndTheCreatorUsesKeyboardAndMouse) {
    // Declared ahead of the Runtime, so it is already listening when the runtime starts and is
    // destroyed after it.
    LogCapture log;
    Runtime runtime;
    TempFolder folder;
    folder.Write("scenes.json", R"({"scenes": ["Empty"]})");
    std::string error;
    // Opening succeeds with only a scene list. The missing settings asset shows up later, at the
    // first Instance() call.
    ASSERT_TRUE(runtime.Service<GameData>().Open(folder.Path(), error)) << error;
    EXPECT_EQ(CR_Settings::Instance(), nullptr);
    EXPECT_FALSE(CR_Settings::MobileController());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Texts().front().find("CR_Settings.json"), std::string::npos) << log.Texts().front();

    // Looked for again on the next read; an asset of that name that is something else counts as none.
    folder.Write("assets/CR_Settings.json", R"({"type": "CR_CreatorObjects"})");
    EXPECT_EQ(CR_Settings::Instance(), nullptr);
}

TEST(CR_SettingsTest, TheGamesCatalogueHoldsRealTemplatesAndEveryOneIsNamed) {
    LogCapture log;
    Runtime runtime;
    std::string error;
    ASSERT_TRUE(runtime.Service<GameData>().Open(GARAGE_GAME_DATA, error)) << error;
    const auto catalogue = CR_CreatorObjects::Instance();
    // The message is built only when the check fails, and front() needs a non-empty log, hence the
    // test for empty.
    ASSERT_NE(catalogue, nullptr) << (log.Texts().empty() ? "" : log.Texts().front());
    ASSERT_FALSE(catalogue->creationObjects.empty());
    for (std::size_t i = 0; i < catalogue->creationObjects.size(); ++i) {
        const CR_Object* entry = catalogue->creationObjects[i].Get();
        // This has to be an ASSERT because the lines below dereference entry.
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_TRUE(entry->Object().IsTemplate()) << entry->objectName;
        EXPECT_FALSE(entry->objectName.empty()) << i;
        EXPECT_EQ(entry->owner, "") << "templates belong to no creator";
        ASSERT_FALSE(entry->colliders.empty()) << entry->objectName;
        EXPECT_TRUE(IsAlive(entry->colliders.front())) << entry->objectName;
        // IndexOf returns the first entry of a name, so this also proves that names are unique. If
        // entries 1 and 4 shared one, the look-up at i = 4 would give 1 and fail.
        EXPECT_EQ(catalogue->IndexOf(entry->objectName), static_cast<int>(i)) << entry->objectName;
    }
    const auto settings = CR_Settings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->mobileController) << "the desktop build runs with keyboard and mouse";
}

TEST(CR_SettingsTest, TheFirstCatalogueEntryOfANameWinsItsLookUp) {
    Runtime runtime;
    CreatorData data(runtime, false);
    data.Write("templates/BoxA.json",
               R"({"name": "BoxA", "components": [{"type": "CR_Object", "objectName": "Box"}]})");
    data.Write("templates/BoxB.json",
               R"({"name": "BoxB", "components": [{"type": "CR_Object", "objectName": "Box"}]})");
    data.Write("templates/Ramp.json",
               R"({"name": "Ramp", "components": [{"type": "CR_Object", "objectName": "Ramp"}]})");
    data.Write("assets/CR_CreatorObjects.json",
               R"({"type": "CR_CreatorObjects", "creationObjects": [{"template": "BoxA"}, {"template": "BoxB"},
                  {"template": "Ramp"}]})");
    const auto catalogue = CR_CreatorObjects::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->IndexOf("Box"), 0);
    // The duplicate keeps its place in the list and can still be reached by index, which is why
    // Ramp is at 2 and not at 1.
    EXPECT_EQ(catalogue->creationObjects[1]->Object().name, "BoxB");
    EXPECT_EQ(catalogue->IndexOf("Ramp"), 2);
    EXPECT_EQ(catalogue->IndexOf("box"), -1) << "names compare exactly";
    EXPECT_EQ(catalogue->IndexOf("Barrel"), -1);
}

TEST(CR_SettingsTest, ACatalogueEntryWithoutACreationObjectIsRefusedWithTheFile) {
    Runtime runtime;
    CreatorData data(runtime, false);
    data.Write("templates/Rock.json", R"({"name": "Rock"})");
    data.Write("assets/CR_CreatorObjects.json",
               R"({"type": "CR_CreatorObjects", "creationObjects": [{"template": "Rock"}]})");
    std::string error;
    // Calls LoadAsset directly because it returns the error text, which has to name both the file
    // and the reason.
    EXPECT_EQ(runtime.Service<GameData>().LoadAsset("CR_CreatorObjects", error), nullptr);
    EXPECT_NE(error.find("CR_CreatorObjects.json"), std::string::npos) << error;
    EXPECT_NE(error.find("has no CR_Object"), std::string::npos) << error;
}

} // namespace
