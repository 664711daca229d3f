/*
 * Checks how materials are shared between renderers and when a renderer gets its own. Slots name
 * shared assets; the first call to materials() makes a copy for each filled slot, and from then on
 * the renderer draws the copies while the slots still name the assets. Edits to an asset therefore
 * reach the renderers that have no copy of it, and edits to a copy stay with its renderer. The
 * later fixture loads the same types from JSON files through GameData and compares the errors for
 * bad ones word for word.
 */
#include "platform/render/SurfaceRenderer.h"

#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/render/DetailLevelGroup.h"
#include "platform/time/Runtime.h"

#include "tests/support/ErrorText.h"
#include "tests/support/ColourExpectations.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Sets the emission colour to black explicitly, because a missing colour reads as Clear, and the
// tests compare against black to see that an asset was left alone.
std::shared_ptr<SurfaceMaterial> MakeMaterial(std::string name, Colour colour) {
    auto material = std::make_shared<SurfaceMaterial>();
    material->name = std::move(name);
    material->SetColour(colour);
    material->SetColour("_EmissionColor", Colour::Black());
    return material;
}

class SurfaceRendererTest : public ::testing::Test {
protected:
    // Puts each renderer on a scene object of its own. The list is taken by value and moved on,
    // but the pointers in it still refer to the caller's materials, so several renderers can share
    // one asset.
    SurfaceRenderer& AddRenderer(const std::string& name, SurfaceRenderer::MaterialList slots) {
        SurfaceRenderer& renderer = CreateSceneObject(name).AttachComponent<SurfaceRenderer>();
        renderer.SetSharedMaterials(std::move(slots));
        return renderer;
    }

    Runtime runtime;
    std::shared_ptr<SurfaceMaterial> body = MakeMaterial("Body", {0.8f, 0.1f, 0.1f, 1.0f});
    std::shared_ptr<SurfaceMaterial> glass = MakeMaterial("Glass", {0.2f, 0.2f, 0.3f, 0.5f});
};

TEST(SurfaceMaterialTest, PropertiesKeywordsAndTheMainColour) {
    SurfaceMaterial material;
    // Missing properties read as an engine reads them for a shader without them.
    EXPECT_EQ(material.GetColour("_EmissionColor"), Colour::Clear());
    EXPECT_EQ(material.GetFloat("_Mode"), 0.0f);
    // The reads above must not create the properties they ask for, and a colour that was not set
    // counts as absent although reading one gives a value.
    EXPECT_FALSE(material.HasColour(SurfaceMaterial::kMainColour));

    material.SetColour({0.5f, 0.25f, 1.0f, 0.75f});
    EXPECT_EQ(material.GetColour("_Color"), Colour(0.5f, 0.25f, 1.0f, 0.75f)); // `colour` is "_Color"
    material.SetColour("_Color", Colour::White());
    EXPECT_EQ(material.colour(), Colour::White());
    EXPECT_EQ(material.colours().size(), 1u); // set twice, held once

    material.SetFloat("_Mode", 2.0f);
    EXPECT_EQ(material.GetFloat("_Mode"), 2.0f);

    material.EnableKeyword("_ALPHABLEND_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.EnableKeyword("_EMISSION");
    // A keyword enabled twice is listed once, in the place where it was first enabled.
    EXPECT_EQ(material.enabledKeywords(), (std::vector<std::string>{"_ALPHABLEND_ON", "_EMISSION"}));
    material.DisableKeyword("_ALPHABLEND_ON");
    // Disabling a keyword that is not on has no effect on the others.
    material.DisableKeyword("_NOT_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
}

TEST(SurfaceMaterialTest, PropertiesAreFoundByNameOrByAKeptNumberAndKeepTheirOrderPastTheFirstFew) {
    // A property object made once can be used in place of the name; two made from equal names
    // compare equal, whether from a literal or a std::string.
    const MaterialProperty emission("_EmissionColor");
    EXPECT_EQ(emission, MaterialProperty(std::string("_EmissionColor")));
    EXPECT_FALSE(emission == MaterialProperty("_EmissionColour"));
    EXPECT_EQ(emission.name(), "_EmissionColor");

    SurfaceMaterial material;
    const char* const names[] = {"_Color",    "_EmissionColor", "_SpecColor",
                                 "_RimColor", "_DetailColor",   "_Tint"};
    for (int i = 0; i < 6; ++i) {
        // The red channel holds the index, so each value tells which entry it came from:
        // "_DetailColor" is entry 4 and gets red 4.
        material.SetColour(names[i], Colour(static_cast<float>(i), 0.0f, 0.0f, 1.0f));
    }
    // Overwrites entry 1 through the kept property, and the next line overwrites entry 5 by name.
    // Both must find the existing entry, so the size stays 6 and the order stays that of the first
    // writes.
    material.SetColour(emission, {0.5f, 0.5f, 0.5f, 1.0f});
    material.SetColour("_Tint", {9.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_EQ(material.colours().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(material.colours()[i].property().name(), names[i]);
    }
    EXPECT_EQ(material.GetColour("_EmissionColor"), Colour(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(material.GetColour("_Tint"), Colour(9.0f, 0.0f, 0.0f, 1.0f));
    // The copy has to carry the later entries too, here entry 4 with its red of 4.
    EXPECT_EQ(material.Copy("Copy")->GetColour("_DetailColor"), Colour(4.0f, 0.0f, 0.0f, 1.0f));
}

TEST(SurfaceMaterialTest, ColourArithmeticScalesAlphaAndBlendsFromOpaqueBlack) {
    // Scaling covers alpha as well: 1 × 0.5 gives 0.5, not an alpha left at 1.
    const Colour emission = Colour(1.0f, 0.5f, 0.25f, 1.0f) * 0.5f;
    EXPECT_EQ(emission, Colour(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(2.0f * Colour(0.5f, 0.5f, 0.5f, 0.5f), Colour(1.0f, 1.0f, 1.0f, 1.0f));
    // A blend from black halfway to a half-transparent white: alpha 1 + (0.5 − 1) × 0.5.
    const Colour black = Colour::Black();
    ExpectColourNear(black + (Colour(1.0f, 1.0f, 1.0f, 0.5f) - black) * 0.5f, {0.5f, 0.5f, 0.5f, 0.75f});
}

TEST_F(SurfaceRendererTest, FirstReadOfMaterialsCopiesEachSlotAndLaterReadsReturnTheSameCopies) {
    SurfaceRenderer& renderer = AddRenderer("Car", {body, nullptr, glass});
    EXPECT_FALSE(renderer.HasOwnMaterials());
    EXPECT_EQ(renderer.DrawnMaterial(0), body.get()); // no copy yet: the asset is drawn

    // This read makes the copies. Before it HasOwnMaterials() is false and the asset itself is
    // drawn.
    const SurfaceRenderer::MaterialList first = renderer.materials();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0], body);
    EXPECT_EQ(first[1], nullptr); // an empty slot stays empty
    EXPECT_EQ(first[0]->name, "Body (Instance)");
    EXPECT_EQ(first[0]->colour(), body->colour());
    EXPECT_EQ(first[2]->GetColour("_EmissionColor"), Colour::Black());

    // Comparing the lists compares pointers, so this holds only if the second read returns the
    // same objects and not equal new ones.
    EXPECT_EQ(renderer.materials(), first);
    EXPECT_EQ(renderer.DrawnMaterial(0), first[0].get());
    EXPECT_EQ(renderer.DrawnMaterial(2), first[2].get());
    // Three slots have indices 0 to 2; an index past the end gives null, as an empty slot does.
    EXPECT_EQ(renderer.DrawnMaterial(3), nullptr);
    EXPECT_EQ(renderer.sharedMaterials()[0], body); // the slots still name the assets
}

TEST_F(SurfaceRendererTest, EditingACopyLeavesTheAssetAndOtherRenderersAlone) {
    SurfaceRenderer& lit = AddRenderer("Lit", {body});
    SurfaceRenderer& sharing = AddRenderer("Sharing", {body});
    // Three users of one asset: "Lit" is edited through its copy, "Sharing" has no copy, and
    // "AlsoCopied" has a copy that is not edited.
    SurfaceRenderer& alsoCopied = AddRenderer("AlsoCopied", {body});
    const Colour before = body->colour();
    (void)alsoCopied.materials();

    lit.materials()[0]->SetColour("_EmissionColor", {0.0f, 1.0f, 0.0f, 1.0f});
    // Calls materials() a second time, so both edits land on one object only because later reads
    // return the first copy.
    lit.materials()[0]->EnableKeyword("_EMISSION");

    EXPECT_EQ(lit.DrawnMaterial(0)->GetColour("_EmissionColor"), Colour(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(body->GetColour("_EmissionColor"), Colour::Black());
    EXPECT_FALSE(body->IsKeywordEnabled("_EMISSION"));
    // This renderer still draws the asset itself, so a leak from the edited copy into the asset
    // would show here.
    EXPECT_EQ(sharing.DrawnMaterial(0)->GetColour("_EmissionColor"), Colour::Black());
    EXPECT_EQ(alsoCopied.DrawnMaterial(0)->GetColour("_EmissionColor"), Colour::Black());
    EXPECT_EQ(body->colour(), before);
}

TEST_F(SurfaceRendererTest, EditingTheSharedAssetShowsOnEveryRendererWithoutACopy) {
    SurfaceRenderer& left = AddRenderer("Left", {body, glass});
    SurfaceRenderer& right = AddRenderer("Right", {glass});
    // Its copy is made below, before the asset changes, while the alpha of glass is still 0.5.
    SurfaceRenderer& copied = AddRenderer("Copied", {glass});
    (void)copied.materials();

    glass->SetColour({0.2f, 0.2f, 0.3f, 0.2f});
    glass->SetFloat("_Mode", 2.0f);
    glass->EnableKeyword("_ALPHABLEND_ON");
    glass->renderQueue = 3000;

    // Glass sits in slot 1 on the left renderer and in slot 0 on the right one; both must return
    // the asset's own pointer.
    for (SurfaceMaterial* drawn : {left.DrawnMaterial(1), right.DrawnMaterial(0)}) {
        EXPECT_EQ(drawn, glass.get());
        EXPECT_FLOAT_EQ(drawn->colour().a, 0.2f);
        EXPECT_TRUE(drawn->IsKeywordEnabled("_ALPHABLEND_ON"));
    }
    // A copy made before the edit keeps the asset's values from the moment it was made.
    EXPECT_FLOAT_EQ(copied.DrawnMaterial(0)->colour().a, 0.5f);
    // The queue was not set before the copy was made, so the copy keeps the default and not the
    // 3000 written to the asset later.
    EXPECT_EQ(copied.DrawnMaterial(0)->renderQueue, SurfaceMaterial::kGeometryQueue);
}

TEST_F(SurfaceRendererTest, WritingMaterialsBackKeepsThemAndANewAssetInASlotIsCopiedAfresh) {
    SurfaceRenderer& renderer = AddRenderer("Cabin", {body, glass});
    SurfaceRenderer::MaterialList list = renderer.materials();
    // Holding the pointer keeps the old copy alive, so the later comparison with the fresh copy
    // cannot be fooled by a reused address.
    const std::shared_ptr<SurfaceMaterial> own = list[1];
    list[0] = glass; // an asset put in by hand is drawn as it is, not copied
    renderer.SetMaterials(list);
    EXPECT_EQ(renderer.materials()[0], glass);
    EXPECT_EQ(renderer.materials()[1], own);

    // Changing the asset in a slot ends the life of that slot's copy in the renderer. The asset is
    // drawn directly until materials() is read again, which makes a new copy from the new asset.
    EXPECT_TRUE(renderer.SetSharedMaterial(1, body));
    EXPECT_EQ(renderer.DrawnMaterial(1), body.get()); // the copy of the old asset is dropped
    const std::shared_ptr<SurfaceMaterial> fresh = renderer.materials()[1];
    EXPECT_NE(fresh, own);
    EXPECT_EQ(fresh->name, "Body (Instance)");

    LogCapture log;
    // One material for two slots is a mismatch: it is reported with one warning, and slot 1 keeps
    // the copy it had.
    renderer.SetMaterials({glass});
    EXPECT_EQ(renderer.materials()[1], fresh);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
}

TEST_F(SurfaceRendererTest, ACloneSharesTheAssetsButNotTheOriginalsCopies) {
    SurfaceRenderer& original = AddRenderer("Drone", {body});
    original.shadowMode = ShadowMode::ShadowsOnly;
    // Turns only the original's copy white, so the clone matching the colour of body below shows
    // that it started from the asset.
    original.materials()[0]->SetColour(Colour::White());

    auto& copy = *CloneObject(original.Object()).FindComponent<SurfaceRenderer>();
    EXPECT_EQ(copy.shadowMode, ShadowMode::ShadowsOnly);
    EXPECT_FALSE(copy.HasOwnMaterials());
    EXPECT_EQ(copy.DrawnMaterial(0), body.get());
    // Reading materials() on the clone makes its own copy, separate from the original's although
    // both come from one asset.
    EXPECT_NE(copy.materials()[0], original.materials()[0]);
    EXPECT_EQ(copy.materials()[0]->colour(), body->colour());
}

TEST_F(SurfaceRendererTest, ShadowsOnlyAndDisabledRenderersAreNotDrawn) {
    SurfaceRenderer& renderer = AddRenderer("Drone", {body});
    EXPECT_TRUE(renderer.isDrawn());
    renderer.shadowMode = ShadowMode::ShadowsOnly;
    // Of the shadow modes tried here ShadowsOnly alone stops the drawing; Off leaves the renderer
    // drawn.
    EXPECT_FALSE(renderer.isDrawn());
    renderer.shadowMode = ShadowMode::Off;
    EXPECT_TRUE(renderer.isDrawn());
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.isDrawn());
}

class SurfaceRendererFileTest : public ::testing::Test {
protected:
    // Writes the parts that stay the same in each test: the scene list, one valid material, and
    // one valid asset of another type for slots that name the wrong kind. The scene itself is
    // written by Load.
    void SetUp() override {
        folder.Write("scenes.json", R"({"scenes": ["Main"]})");
        // Gives one colour as an array of three numbers and one as an object with four members, so
        // that both forms are read.
        folder.Write("assets/Paint/Red.json", R"({"type": "SurfaceMaterial", "renderQueue": 2450,
            "colours": {"_Color": [1, 0, 0], "_EmissionColor": {"r": 0.5, "g": 0, "b": 0, "a": 1}},
            "floats": {"_Glossiness": 0.75}, "keywords": ["_EMISSION"]})");
        folder.Write("assets/Horn.json", R"({"type": "QualityLevelList", "levels": [{"name": "Only"}]})");
    }

    /// Opens the folder with this scene; the error of the first failing load, or "" when all load.
    std::string Load(const std::string& scene) {
        folder.Write("scenes/Main.json", scene);
        std::string error;
        GameData& data = runtime.Service<GameData>();
        if (!data.Open(folder.Path(), error) || !data.CheckAll(error)) {
            return error;
        }
        return "";
    }

    Runtime runtime;
    TempFolder folder;
};

TEST_F(SurfaceRendererFileTest, SceneSlotsNameMaterialsByResourceName) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Car", "components": [
        {"type": "SurfaceRenderer", "sharedMaterials": ["Paint/Red", null, "Paint/Red"], "shadowMode": "ShadowsOnly"}]}]})"),
              "");
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(runtime.Service<GameData>().PrepareScene("Main", roots, error)) << error;
    const auto* renderer = roots[0]->FindComponent<SurfaceRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowMode, ShadowMode::ShadowsOnly);
    ASSERT_EQ(renderer->slotCount(), 3u);
    EXPECT_EQ(renderer->sharedMaterials()[1], nullptr);
    // Two slots with the same resource name must hold one object, or an edit to the asset would
    // reach only one of them.
    EXPECT_EQ(renderer->sharedMaterials()[0], renderer->sharedMaterials()[2]); // one shared asset

    const SurfaceMaterial& red = *renderer->sharedMaterials()[0];
    EXPECT_EQ(red.name, "Paint/Red");
    EXPECT_EQ(red.renderQueue, 2450);
    // The file gives three numbers for this colour; the alpha left out reads as 1.
    EXPECT_EQ(red.colour(), Colour(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(red.GetColour("_EmissionColor"), Colour(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(red.GetFloat("_Glossiness"), 0.75f);
    EXPECT_TRUE(red.IsKeywordEnabled("_EMISSION"));
    // Loading by name later returns the object the scene already uses, not a second one read from
    // the file.
    EXPECT_EQ(LoadResource<SurfaceMaterial>("Paint/Red").get(), &red);
}

TEST_F(SurfaceRendererFileTest, DetailLevelGroupsListTheirRenderersAndCanStartSwitchedOff) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Drone", "components": [
        {"type": "DetailLevelGroup", "enabled": false, "levels": [
            {"screenRelativeHeight": 0.5, "renderers": ["Drone/Near"]},
            {"screenRelativeHeight": 0.1, "renderers": ["Drone/Far"]}]}],
        "children": [{"name": "Near", "components": [{"type": "SurfaceRenderer"}]},
                     {"name": "Far", "components": [{"type": "SurfaceRenderer"}]}]}]})"),
              "");
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(runtime.Service<GameData>().PrepareScene("Main", roots, error)) << error;
    const auto* group = roots[0]->FindComponent<DetailLevelGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->enabled());
    ASSERT_EQ(group->levels.size(), 2u);
    EXPECT_FLOAT_EQ(group->levels[0].screenRelativeHeight, 0.5f);
    ASSERT_EQ(group->levels[1].renderers.size(), 1u);
    // The data names renderers by path from the root object, as "Drone/Far". Comparing object
    // addresses shows that the path led to that very child and not to one like it.
    EXPECT_EQ(&group->levels[1].renderers[0]->Object(), &roots[0]->Node().FindChild("Far")->Object());
}

TEST_F(SurfaceRendererFileTest, BadMaterialsAndSlotsAreRefusedNamingTheFileObjectAndField) {
    const std::string scenes = (folder.Path() / "scenes/Main.json").generic_string();
    const std::string assets = (folder.Path() / "assets").generic_string();
    struct Case {
        const char* what;
        std::string scene;
        std::string error;
    };
    // Wraps the renderer in a child "Body" of "Car", so the messages have to give the full path
    // "Car/Body" and not just the object's name.
    const auto sceneWith = [](const std::string& renderer) {
        return R"({"objects": [{"name": "Car", "children": [{"name": "Body", "components": [)" + renderer +
               "]}]}]}";
    };
    // The cases fail at different points: the file does not exist, the file loads but holds
    // another asset type, and the text matches no shadow mode.
    const Case cases[] = {
        {"missing material", sceneWith(R"({"type": "SurfaceRenderer", "sharedMaterials": ["Paint/Blue"]})"),
         scenes + ": object \"Car/Body\": SurfaceRenderer.sharedMaterials: item 0: " + assets +
             "/Paint/Blue.json: cannot be read (No such file or directory)"},
        {"not a material", sceneWith(R"({"type": "SurfaceRenderer", "sharedMaterials": ["Horn"]})"),
         scenes + ": object \"Car/Body\": SurfaceRenderer.sharedMaterials: item 0: asset \"Horn\" is a "
                  "QualityLevelList, not a SurfaceMaterial"},
        {"bad shadow mode", sceneWith(R"({"type": "SurfaceRenderer", "shadowMode": "Twice"})"),
         scenes + ": object \"Car/Body\": SurfaceRenderer.shadowMode: expected \"Off\", \"On\" or "
                  "\"ShadowsOnly\""},
    };
    for (const Case& c : cases) {
        // The expected texts hold no position within the file, so the error passes through
        // WithoutPosition before the comparison.
        EXPECT_EQ(WithoutPosition(Load(c.scene)), c.error) << c.what;
    }
}

TEST_F(SurfaceRendererFileTest, BadMaterialPropertiesAreRefusedNamingTheFileAndProperty) {
    const std::string file = (folder.Path() / "assets/Paint/Bad.json").generic_string();
    struct Case {
        const char* asset;
        std::string error;
    };
    // Covers a wrong value type for a colour and for a float, an array where named properties
    // belong, an empty property name, and a field the type does not have.
    const Case cases[] = {
        {R"({"type": "SurfaceMaterial", "colours": {"_Color": "red"}})",
         "SurfaceMaterial.colours: property \"_Color\": expected an object with members \"r\", \"g\", \"b\", "
         "\"a\" "
         "or an array of numbers, found string"},
        {R"({"type": "SurfaceMaterial", "floats": {"_Mode": [2]}})",
         "SurfaceMaterial.floats: property \"_Mode\": expected a number, found array"},
        {R"({"type": "SurfaceMaterial", "colours": [1, 1, 1]})",
         "SurfaceMaterial.colours: expected an object of property names and values, found array"},
        {R"({"type": "SurfaceMaterial", "floats": {"": 1}})",
         "SurfaceMaterial.floats: a property needs a name"},
        {R"({"type": "SurfaceMaterial", "shader": "Standard"})", "SurfaceMaterial has no field \"shader\""},
    };
    for (const Case& c : cases) {
        folder.Write("assets/Paint/Bad.json", c.asset);
        // The scene has no objects, so nothing in it names the bad material; the error has to come
        // from loading the assets themselves.
        EXPECT_EQ(WithoutPosition(Load(R"({"objects": []})")), file + ": " + c.error) << c.asset;
    }
}

} // namespace
