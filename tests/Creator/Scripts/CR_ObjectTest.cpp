/*
 * Drives a CR_Object through the scene fixture and checks the state it leaves after a frame: pose,
 * slot colour, collider state and template data. Most tests spawn from the fixture's catalogue,
 * change the target, the offset or the held state, run a frame, and read the node or the materials
 * back. Spawned objects start out held, so a test that needs a placed one calls
 * PlaceCreationObject first.
 */
#include "Creator/Scripts/CR_Object.h"

#include "platform/math/Random.h"
#include "platform/render/SurfaceRenderer.h"
#include "tests/Creator/Scripts/CreatorScene.h"
#include "tests/support/ColourExpectations.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const Colour kPaint{0.2f, 0.4f, 0.6f, 1.0f};
const Colour kTrim{0.1f, 0.1f, 0.1f, 1.0f};
const Colour kHighlight{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Reads the renderer's own materials(), where the highlight is written, not sharedMaterials(),
// which must keep the asset's colour. The slot is not range-checked, so the object needs a
// renderer with more than that many materials.
Colour SlotColour(CR_Object& object, std::size_t slot) {
    return object.meshRenderer->materials()[slot]->GetColour("_Color");
}

TEST(CR_ObjectTest, ThePoseIsTargetPlusOffsetInEveryFrame) {
    CreatorScene scene;
    CR_Object& object = scene.Spawn(CreatorScene::kCone);
    scene.manager->PlaceCreationObject();
    // The fixed seed repeats the same poses on every run, so a failing frame can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> number(-50.0f, 50.0f);
    const auto vector = [&] { return Vec3(number(random), number(random), number(random)); };
    for (int frame = 0; frame < 20; ++frame) {
        object.targetPosition = vector();
        object.offsetPosition = vector();
        // Scaling by 3 turns the -50 to 50 range into Euler angles of -150 to 150 degrees, enough
        // for large turns about all three axes at once.
        object.targetRotation = RotationFromEuler(vector() * 3.0f);
        object.offsetRotation = RotationFromEuler(vector() * 3.0f);
        // Code that moves the node directly is undone by the next frame.
        object.Node().SetPosition(vector());
        scene.Frame();
        ExpectNear(object.Node().position(), object.targetPosition + object.offsetPosition, 1e-4f);
        EXPECT_LT(AngleBetween(object.Node().rotation(), object.targetRotation * object.offsetRotation), 0.01f);
    }
}

TEST(CR_ObjectTest, OffsetsAddUpAndResetTakesEffectAtOnce) {
    CreatorScene scene;
    CR_Object& object = scene.Spawn(CreatorScene::kCone);
    object.SetOffsetPosition(Vec3(0.0f, 1.0f, 0.0f));
    object.SetOffsetPosition(Vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(object.offsetPosition, Vec3(0.0f, 2.0f, 0.0f));
    // Assigned directly to get a known first turn; only the second goes through SetOffsetRotation.
    // Two turns about different axes give different results in either order, so a swapped
    // multiplication fails the check.
    object.offsetRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
    object.SetOffsetRotation(RotationFromEuler(90.0f, 0.0f, 0.0f));
    // The added turn is about the offset's own x axis, which the first turn put along world -z.
    EXPECT_LT(AngleBetween(object.offsetRotation, RotationFromEuler(0.0f, 90.0f, 0.0f) * RotationFromEuler(90.0f, 0.0f, 0.0f)),
              0.01f);

    object.targetPosition = Vec3(3.0f, 4.0f, 5.0f);
    scene.Frame();
    // No frame runs between the reset and the checks, so the reset has to move the node itself.
    // The frame before it put the node at (3, 6, 5), target plus the offset of 2, which makes the
    // move to the origin visible.
    object.ResetPositionAndRotation();
    ExpectNear(object.Node().position(), Vec3(0.0f));
    EXPECT_LT(AngleBetween(object.Node().rotation(), IdentityRotation()), 0.01f);
    ExpectNear(object.offsetPosition, Vec3(0.0f));
}

TEST(CR_ObjectTest, TheHighlightShowsOnItsSlotAndTheCollidersAreOffExactlyWhileHeld) {
    CreatorScene scene;
    CR_Object& crate = scene.Spawn(CreatorScene::kCrate); // highlighted on its second slot
    ASSERT_EQ(crate.colliders.size(), 1u);
    CollisionShape& shape = *crate.colliders[0].Get();
    ExpectColourNear(crate.defaultColor, kTrim);
    EXPECT_TRUE(shape.InWorld()); // until its first frame

    struct Step {
        const char* what;
        bool held;
    };
    // Goes through held and placed twice, so the second round shows that placing restored both the
    // colour and the colliders fully enough to switch them again.
    for (const Step& step : {Step{"held", true}, Step{"placed", false}, Step{"picked up", true},
                             Step{"placed again", false}}) {
        SCOPED_TRACE(step.what);
        if (step.held) {
            scene.manager->SelectCreationObjectToEdit(&crate);
        } else {
            scene.manager->PlaceCreationObject();
        }
        // The expectations hold after this frame, in which the object brings its colour and
        // colliders in line with its held state.
        scene.Frame();
        EXPECT_EQ(crate.selected, step.held);
        ExpectColourNear(SlotColour(crate, 1), step.held ? kHighlight : kTrim);
        ExpectColourNear(SlotColour(crate, 0), kPaint);
        EXPECT_EQ(shape.enabled(), !step.held);
        EXPECT_EQ(shape.InWorld(), !step.held);
    }
    // The shared material asset never changed.
    ExpectColourNear(crate.meshRenderer->sharedMaterials()[1]->GetColour("_Color"), kTrim);
}

TEST(CR_ObjectTest, WithoutARendererOrWithTheHighlightOffNoColourIsWritten) {
    CreatorScene scene;
    CR_Object& plain = scene.Spawn(CreatorScene::kPlain);
    EXPECT_FALSE(IsAlive(plain.meshRenderer));
    EXPECT_TRUE(plain.colliders.empty()); // keeps its configured (empty) list
    scene.Frame();
    EXPECT_TRUE(plain.selected);
    scene.manager->PlaceCreationObject();

    CR_Object& cone = scene.Spawn(CreatorScene::kCone);
    // An index of -1 names no slot. The cone is still held here, so slot 0 keeping its paint shows
    // that the highlight was skipped, not merely removed.
    cone.materialIndex = -1;
    scene.Frame();
    ExpectColourNear(SlotColour(cone, 0), kPaint);
}

TEST(CR_ObjectTest, FillingATemplateTakesItsNameRendererCollidersAndTheObjectLayer) {
    CreatorScene scene;
    // Maps layer 8 to the name CR_Object, which is where the 8 expected at the end comes from.
    scene.data.Write("scenes.json", R"({"scenes": ["Empty"], "layers": {"8": "CR_Object"}})");
    SceneObject& object = CreateSceneObject("Barrier");
    SceneObject& child = CreateSceneObject("Post", &object.Node());
    // Collider and renderer sit on the child while CR_Object sits on the parent, so filling has to
    // search below its own object.
    child.AttachComponent<CollisionShape>();
    SurfaceRenderer& renderer = child.AttachComponent<SurfaceRenderer>();
    CR_Object& creation = object.AttachComponent<CR_Object>();
    creation.FillTemplateData();
    EXPECT_EQ(creation.objectName, "Barrier");
    EXPECT_EQ(creation.meshRenderer.Get(), &renderer);
    EXPECT_EQ(creation.colliders.size(), 1u);
    EXPECT_EQ(object.layer, 8);
}

} // namespace
