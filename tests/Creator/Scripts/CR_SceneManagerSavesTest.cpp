/*
 * Checks Save, Load, Clean, Restore and the automatic load of the scene manager against an
 * in-memory store. The store belongs to the fixture, so a test can save in one CreatorScene, let
 * it go out of scope, and load in a fresh one, with only the stored text passing between them.
 * Build provides a common set of objects, and Own picks out those belonging to the manager's
 * creator. The last test feeds damaged records to Load and requires that nothing is created and
 * the stored text survives.
 */
#include "Creator/Scripts/CR_SaveData.h"
#include "Creator/Scripts/CR_SceneManager.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/Creator/Scripts/CreatorScene.h"
#include "tests/support/CurrentMemoryStore.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The creator in scene "Creator", build index 2, on an in-memory store.
const std::vector<std::string> kScenes{"Menu", "Garage", "Creator"};
// The 2 is the zero-based position of "Creator" in kScenes, so reordering that list changes the
// key the manager uses.
const std::string kKey = "2_CreationObjectsData";

class CR_SceneManagerSavesTest : public ::testing::Test {
protected:
    // Declared in the fixture so that it outlives each scene a test body creates.
    CurrentMemoryStore store;
};

// Searches the scene itself instead of the manager's list, so objects the list has lost track of
// are still counted. The owner is compared because the scene may also hold objects placed by
// itself or by someone else.
std::vector<CR_Object*> Own(const CreatorScene& scene) {
    std::vector<CR_Object*> own;
    for (CR_Object* object : FindAllInScene<CR_Object>()) {
        if (object->owner == scene.manager->creatorName) {
            own.push_back(object);
        }
    }
    return own;
}

// A crate raised and turned, and a cone, placed 5 apart; one object the scene placed itself.
void Build(CreatorScene& scene) {
    // Target and offset get different values, so a record that stored only the combined pose, or
    // swapped the two, would be noticed after loading.
    CR_Object& crate = scene.Spawn(CreatorScene::kCrate);
    crate.targetPosition = Vec3(1.0f, 2.0f, 3.0f);
    crate.targetRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
    crate.offsetPosition = Vec3(0.0f, 1.5f, 0.0f);
    crate.offsetRotation = RotationFromEuler(30.0f, 0.0f, 0.0f);
    // Moves the node to its new pose right away, before placing, without waiting for a frame.
    crate.ApplyPose();
    scene.manager->PlaceCreationObject();
    scene.PlaceAt(CreatorScene::kCone, Vec3(6.0f, 2.0f, 3.0f));
    // Carries the catalogue name "Crate" but is given no owner, so only the owner tells it apart
    // from the creator's crate. It must be left out of saves and survive cleaning.
    CR_Object& own = CreateSceneObject("SceneCrate").AttachComponent<CR_Object>();
    own.objectName = "Crate";
    own.targetPosition = Vec3(-10.0f, 0.5f, 0.0f);
}

TEST_F(CR_SceneManagerSavesTest, AnEmptySaveStoresEmptyListsAndTheSceneName) {
    CreatorScene scene(false, true, kScenes);
    scene.manager->Save();
    EXPECT_EQ(store->GetString(kKey), R"({"creationObjects":[],"sceneName":"Creator","positions":[],"rotations":[],)"
                                      R"("offsetpositions":[],"offsetrotations":[]})");
    EXPECT_EQ(scene.Message(), "Saved");
    // Ends the "Saved" message, so the empty message expected below shows that loading an empty
    // record reports nothing.
    scene.informer->timer = 0.0f;
    scene.manager->Load();
    EXPECT_TRUE(Own(scene).empty());
    EXPECT_EQ(scene.Message(), "");
}

TEST_F(CR_SceneManagerSavesTest, SavedObjectsComeBackWithTheirTargetAndOffsetPoses) {
    {
        // This scene ends with the block. What the second scene shows can therefore come only from
        // the store.
        CreatorScene scene(false, true, kScenes);
        Build(scene);
        scene.manager->SelectCreationObjectToSpawn(CreatorScene::kPlain);
        // Build has just spawned objects, and the spawn rate limit could refuse another one.
        // Clearing the accumulator rules that out.
        scene.manager->createdTime = 0.0f;
        scene.manager->SpawnCreationObject(); // held when saving: placed first
        scene.Frame();
        scene.manager->Save();
        EXPECT_FALSE(IsAlive(scene.manager->currentCreationObject));
    }
    CreatorScene scene(false, true, kScenes);
    scene.manager->Load();
    const std::vector<CR_Object*> loaded = Own(scene);
    // Crate, cone and the object that was held. The scene-placed crate was not saved, and the new
    // scene does not build it.
    ASSERT_EQ(loaded.size(), 3u);
    const CR_Object& crate = *loaded[0];
    EXPECT_EQ(crate.objectName, "Crate");
    ExpectNear(crate.targetPosition, Vec3(1.0f, 2.0f, 3.0f));
    ExpectNear(crate.offsetPosition, Vec3(0.0f, 1.5f, 0.0f));
    EXPECT_LT(AngleBetween(crate.targetRotation, RotationFromEuler(0.0f, 90.0f, 0.0f)), 0.01f);
    EXPECT_LT(AngleBetween(crate.offsetRotation, RotationFromEuler(30.0f, 0.0f, 0.0f)), 0.01f);
    EXPECT_EQ(loaded[1]->objectName, "Cone");
    EXPECT_EQ(loaded[2]->objectName, "Plain");
    // Loaded objects must also be in the manager's list, and none of them may end up held.
    EXPECT_EQ(scene.manager->allCreationObjects.size(), 3u);
    EXPECT_FALSE(IsAlive(scene.manager->currentCreationObject));
    EXPECT_EQ(scene.Message(), "Loaded");
    scene.Frame();
    // The height is the target's 2 plus the offset's 1.5. The frame is needed to see that the
    // restored parts combine into the original pose.
    ExpectNear(crate.Node().position(), Vec3(1.0f, 3.5f, 3.0f));
}

// The build index selects the key, and the scene name inside the record is a second check. The
// test changes one at a time: first the index with the same name, then the name at the same index.
TEST_F(CR_SceneManagerSavesTest, ARecordIsReadOnlyUnderItsOwnBuildIndex) {
    {
        CreatorScene scene(false, true, kScenes);
        Build(scene);
        scene.manager->Save();
    }
    ASSERT_TRUE(store->Contains(kKey));
    {
        // A scene inserted before it: the same name now has build index 3.
        CreatorScene scene(false, true, {"Menu", "Garage", "Intro", "Creator"});
        scene.manager->Load();
        EXPECT_TRUE(Own(scene).empty());
        EXPECT_EQ(scene.Message(), "");
        // Restore deletes only the record under this scene's own key. With index 3 there is none,
        // so it reports nothing and the record of index 2 stays.
        scene.manager->Restore();
        EXPECT_EQ(scene.Message(), "");
    }
    EXPECT_TRUE(store->Contains(kKey));
    // Under another name at build index 2 the record is kept and ignored.
    CreatorScene renamed(false, true, {"Menu", "Garage", "Workshop"});
    renamed.manager->Load();
    EXPECT_TRUE(Own(renamed).empty());
    EXPECT_TRUE(store->Contains(kKey));
}

TEST_F(CR_SceneManagerSavesTest, TwoLoadsLeaveOneSet) {
    CreatorScene scene(false, true, kScenes);
    Build(scene);
    scene.manager->Save();
    // The built pair is still in the scene, so this load must replace it instead of adding to it.
    // Without that, the two loads would leave six objects, not two.
    scene.manager->Load();
    scene.Frame();
    scene.manager->Load();
    scene.Frame();
    EXPECT_EQ(Own(scene).size(), 2u);
    EXPECT_EQ(scene.manager->allCreationObjects.size(), 2u);
    EXPECT_EQ(scene.Message(), "Loaded");
}

TEST_F(CR_SceneManagerSavesTest, CleanKeepsTheRecordAndRestoreDeletesIt) {
    CreatorScene scene(false, true, kScenes);
    Build(scene);
    scene.manager->Save();
    // Kept to compare the stored text after Clean, which has to leave it unchanged to the byte.
    const std::string saved = store->GetString(kKey);

    scene.manager->Clean();
    EXPECT_EQ(scene.Message(), "Cleaned");
    EXPECT_TRUE(Own(scene).empty());
    EXPECT_TRUE(scene.manager->allCreationObjects.empty());
    EXPECT_EQ(FindAllInScene<CR_Object>().size(), 1u); // the scene's own object stays
    EXPECT_EQ(store->GetString(kKey), saved);
    scene.informer->timer = 0.0f;
    scene.manager->Clean();
    EXPECT_EQ(scene.Message(), ""); // nothing left to clean
    // Loads again after cleaning, which shows that the record is still usable and not just
    // present.
    scene.manager->Load();
    EXPECT_EQ(Own(scene).size(), 2u);

    // Here objects and a record both exist, and Restore removes both. The later Restore finds
    // neither and stays silent.
    scene.manager->Restore();
    EXPECT_EQ(scene.Message(), "Cleaned And Restored");
    EXPECT_TRUE(Own(scene).empty());
    EXPECT_FALSE(store->Contains(kKey));
    scene.informer->timer = 0.0f;
    scene.manager->Load();
    EXPECT_TRUE(Own(scene).empty());
    scene.manager->Restore();
    EXPECT_EQ(scene.Message(), "");
}

TEST_F(CR_SceneManagerSavesTest, ForeignObjectsAreNeitherSavedNorCleaned) {
    CreatorScene scene(false, true, kScenes);
    Build(scene);
    CR_Object& other = *scene.PlaceAt(CreatorScene::kCrate, Vec3(20.0f, 2.0f, 0.0f)).Get();
    // The owner is changed after placing, so the object went through this manager like the others.
    // Saving and cleaning must therefore go by the current owner, not by who placed it.
    other.owner = "Someone";
    scene.manager->Save();
    std::string problem;
    const auto record = CR_SaveData::FromText(store->GetString(kKey), problem);
    ASSERT_TRUE(record.has_value()) << problem;
    EXPECT_EQ(record->creationObjects, (std::vector<std::string>{"Crate", "Cone"}));
    scene.manager->Clean();
    EXPECT_FALSE(other.IsDestroyed());
    // The two left are the foreign crate and the object the scene placed itself.
    EXPECT_EQ(FindAllInScene<CR_Object>().size(), 2u);
}

TEST_F(CR_SceneManagerSavesTest, WithoutMessagesEveryOperationStillWorks) {
    CreatorScene scene(false, true, kScenes);
    // Switches off only the reports. Each operation is then judged by its effect on the objects
    // and the store, as no message can confirm it.
    scene.manager->displayInfosOnSaveLoad = false;
    Build(scene);
    scene.manager->Save();
    scene.manager->Load();
    EXPECT_EQ(Own(scene).size(), 2u);
    scene.manager->Clean();
    EXPECT_TRUE(Own(scene).empty());
    scene.manager->Restore();
    EXPECT_FALSE(store->Contains(kKey));
    EXPECT_EQ(scene.Message(), "");
}

TEST_F(CR_SceneManagerSavesTest, AnUnknownCatalogueNameIsSkippedAndTheRestLoad) {
    CreatorScene scene(false, true, kScenes);
    CR_SaveData record;
    record.sceneName = "Creator";
    record.creationObjects = {"Crate", "Gone", "Cone"};
    // The unknown middle entry has its own position (5, 5, 5). If skipping it shifted the lists,
    // the cone would land there instead of at (10, 0, 0), so names and poses must stay paired by
    // index.
    record.positions = {Vec3(0.0f), Vec3(5.0f), Vec3(10.0f, 0.0f, 0.0f)};
    record.rotations.assign(3, IdentityRotation());
    record.offsetpositions.assign(3, Vec3(0.0f));
    record.offsetrotations.assign(3, IdentityRotation());
    // Written straight into the store, because Save would not produce a name that the catalogue
    // lacks.
    store->SetString(kKey, record.ToText());
    scene.manager->Load();
    const std::vector<CR_Object*> loaded = Own(scene);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->objectName, "Cone");
    ExpectNear(loaded[1]->targetPosition, Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(scene.Message(), "Loaded");
}

TEST_F(CR_SceneManagerSavesTest, TheAutomaticLoadRunsAtTheEndOfTheFrameOfEachEnable) {
    {
        CreatorScene scene(false, true, kScenes);
        Build(scene);
        scene.manager->Save();
    }
    CreatorScene scene(false, true, kScenes);
    scene.manager->autoLoad = true;
    // The scene was built before autoLoad was set. Switching off and on gives an enable that sees
    // the flag.
    scene.manager->SetEnabled(false);
    scene.manager->SetEnabled(true);
    // The load is deferred: right after the enable nothing exists yet, and the objects appear with
    // the frame below.
    EXPECT_TRUE(Own(scene).empty());
    scene.Frame();
    EXPECT_EQ(Own(scene).size(), 2u);
    scene.manager->SetEnabled(false);
    scene.manager->SetEnabled(true);
    // The second enable loads again over the two objects already there. The extra frame would
    // reveal a load that repeats itself; the count must stay at two.
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(Own(scene).size(), 2u);
}

// Loads `text` as the stored record: nothing may be created, one warning must name the key, and
// the stored text must stay exactly as it was.
::testing::AssertionResult RefusedUnchanged(CreatorScene& scene, PreferencesStore& store, const std::string& text) {
    store.SetString(kKey, text);
    // Capturing starts after the text is stored, so the entries counted below come from Load
    // alone.
    LogCapture log;
    scene.manager->Load();
    int warnings = 0;
    for (const auto& entry : log.Entries()) {
        warnings += entry.level == LogLevel::Warning && entry.text.find(kKey) != std::string::npos ? 1 : 0;
    }
    // Meaningful only when the list was empty before the call, so callers clean the scene first.
    if (!scene.manager->allCreationObjects.empty()) {
        return ::testing::AssertionFailure() << "objects were created";
    }
    // Both counts matter: one warning naming the key, and no other line beside it at any level.
    if (warnings != 1 || log.Entries().size() != 1) {
        return ::testing::AssertionFailure() << log.Entries().size() << " log lines, " << warnings << " warnings";
    }
    if (store.GetString(kKey) != text) {
        return ::testing::AssertionFailure() << "the stored text changed";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CR_SceneManagerSavesTest, NoBadRecordCreatesAnythingOrLosesTheStoredText) {
    CreatorScene scene(false, true, kScenes);
    Build(scene);
    scene.manager->Save();
    const std::string good = store->GetString(kKey);
    // Empties the manager's list, which RefusedUnchanged relies on, while the good text is kept in
    // a local copy.
    scene.manager->Clean();

    // Every truncation of a good record.
    for (std::size_t length = 1; length < good.size(); ++length) {
        ASSERT_TRUE(RefusedUnchanged(scene, *store.get(), good.substr(0, length))) << "first " << length << " bytes";
    }
    // Random byte changes: what still reads is a record, and its objects are cleaned again.
    std::mt19937 random(2024);
    // Mostly JSON punctuation, digits and component letters, so that many changes hit the
    // structure and the numbers, plus a control byte and 0xff, which cannot occur in valid UTF-8.
    const std::string bytes = "{}[]\",:.-+e0123456789 xyzw\\\x01\xff";
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        // One to four changes. They may hit the same place or write the byte already there, so a
        // round can leave the text equal to the good one.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            text[random() % text.size()] = bytes[random() % bytes.size()];
        }
        std::string problem;
        // The parser decides first which texts are bad; Load must then agree by refusing each of
        // those with a single warning.
        if (!CR_SaveData::FromText(text, problem)) {
            ASSERT_TRUE(RefusedUnchanged(scene, *store.get(), text)) << text;
            ++refused;
        }
        scene.manager->Clean();
    }
    // Guards the test itself: if nearly all changed texts still parsed, the loop would prove
    // little. The seed is fixed, so the count does not vary between runs.
    EXPECT_GT(refused, 2000);
    // Deep nesting, inside a member and at the top.
    std::string nested = good;
    // The 12 is the length of "positions": with its quotes and colon, so the brackets go right
    // before the list's own opening bracket. They are left unclosed.
    nested.insert(nested.find("\"positions\":") + 12, std::string(200000, '['));
    ASSERT_TRUE(RefusedUnchanged(scene, *store.get(), nested));
    ASSERT_TRUE(RefusedUnchanged(scene, *store.get(), std::string(200000, '{')));
    // Well-formed but deep: a value nested 200 000 arrays down.
    std::string balanced = good;
    const std::size_t name = balanced.find("\"Creator\"");
    // The 9 covers Creator and its two quotes. The brackets match, so unlike the texts above this
    // one is not refused for being cut short or malformed.
    balanced.replace(name, 9, std::string(200000, '[') + std::string(200000, ']'));
    ASSERT_TRUE(RefusedUnchanged(scene, *store.get(), balanced));
}

} // namespace
